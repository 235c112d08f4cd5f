#pragma once
// libcurl, opened the first time a request is made rather than when the core loads: it brings some
// thirty libraries with it (TLS, Kerberos, LDAP), and binding them took longer than the rest of the
// host's start. Most runs make no request at all.

#include <curl/curl.h>
#include <string>

namespace core {

/// The libcurl functions that the HTTP utility calls.
struct CurlLibrary {
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetOption)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetInfo)(CURL*, CURLINFO, ...);
    const char* (*easyError)(CURLcode);
    curl_slist* (*listAppend)(curl_slist*, const char*);
    void (*listFreeAll)(curl_slist*);

    /// The library, opened once and kept; null when it cannot be opened, with the reason in error.
    static const CurlLibrary* Get(std::string& error);
};

} // namespace core
