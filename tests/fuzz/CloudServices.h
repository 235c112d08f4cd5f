/*
 * Lets a caller drive either cloud provider through one flag: the same isGoogle goes to NewSource
 * for the provider's boss and to Service for the loopback service that answers it, and Settings
 * and Processor then pick the matching interface off that boss. The constructor fills both
 * services, puts their addresses into the settings and makes the host last, since the host reads
 * the settings as it starts. Sign-in pages gather in the host's environment, where LastPage and
 * LastState find them until host->Forget() clears the list.
 */
#pragma once
// Both loopback cloud services with one book each, the installation settings that point the providers
// at them, and the host: what the sign-in and cloud answer targets share.

#include "FuzzHost.h"
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/ObjectModel.h"
#include "support/cloud/LoopbackServices.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "textfeed/api/TextfeedIDs.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

class CloudServices {
public:
    CloudServices() {
        google.AddSpreadsheet({"ss-cat",
                               "Catalogue",
                               {{0, "Data", 1000, loopback::CellsAt(2, 1, kData)}},
                               {{"Cheap", 0, 2, 4, 1, 4}}});
        graph.AddWorkbook({"wb-cat",
                           "Catalogue.xlsx",
                           {{"ws-data", "Data", false, loopback::CellsAt(2, 1, kData)},
                            {"tb-t1", "T1", true, loopback::CellsAt(10, 0, kData)}}});
        // One loopback service answers for all five Google addresses, so a request is told apart
        // by its path alone. The key file lies beneath /dev/null, which is no folder, so it can be
        // neither opened nor created.
        const nlohmann::json settings{
            {"google.clientId", "google-client"},         {"google.clientSecret", "google-secret"},
            {"google.accountsAddress", google.Address()}, {"google.apisAddress", google.Address()},
            {"google.oauthAddress", google.Address()},    {"google.sheetsAddress", google.Address()},
            {"google.driveAddress", google.Address()},    {"microsoft.clientId", "graph-client"},
            {"microsoft.tenant", "test-tenant"},          {"microsoft.identityAddress", graph.Address()},
            {"microsoft.graphAddress", graph.Address()},  {"signIn.port", FreePort()},
            {"tokens.keyFile", "/dev/null/none"}};
        host = std::make_unique<FuzzHost>("cloud", settings.dump());
    }

    loopback::LoopbackService& Service(bool isGoogle) {
        if (isGoogle)
            return google;
        return graph;
    }

    /// A provider of the sheet "Data" (or the table "T1") of the book.
    static InterfacePtr<IPMUnknown> NewSource(bool isGoogle, bool table = false) {
        InterfacePtr<IPMUnknown> boss(
            kAdopt, CreateObject(isGoogle ? textfeed::kQVGoogleDocsBoss : textfeed::kQVMSOfficeBoss));
        InterfacePtr<IQVDataProvider> provider(boss);
        provider->ApplyOption(isGoogle ? "Spreadsheet" : "Workbook",
                              isGoogle ? "Catalogue" : "Catalogue.xlsx");
        // A Graph table takes the worksheet's place as "T1", while a Google named range keeps the
        // sheet "Data" and is chosen by the range option below.
        provider->ApplyOption(isGoogle ? "sheet" : "worksheet", table && !isGoogle ? "T1" : "Data");
        provider->ApplyOption("range", table && isGoogle ? "Cheap" : "");
        return boss;
    }

    // Asks for the Google interface first and takes the Microsoft one without a check, so the boss
    // has to be one from NewSource. The caller keeps the boss for as long as it uses the
    // reference.
    static IQVCloudDataProviderData& Settings(const InterfacePtr<IPMUnknown>& boss) {
        if (InterfacePtr<IQVGoogleDocsDataProviderData> googleData{boss})
            return *googleData;
        return *InterfacePtr<IQVMSOfficeDataProviderData>(boss);
    }
    static IQVCloudProcessor& Processor(const InterfacePtr<IPMUnknown>& boss) {
        if (InterfacePtr<IQVGoogleDocsDataProviderProcessor> googleProcessor{boss})
            return *googleProcessor;
        return *InterfacePtr<IQVMSOfficeDataProviderProcessor>(boss);
    }

    /// The last sign-in page opened, and its state.
    std::string LastPage() const {
        const auto& opened = host->environment.opened;
        return opened.empty() ? std::string() : opened.back();
    }
    std::string LastState() const {
        const std::string page = LastPage();
        const std::size_t at = page.find("&state=");
        // In "p?a=1&state=xyz&b=2" the match is at 5, the value starts at 12 and the next '&' is
        // at 15, which leaves 15 - 5 - 7 = 3 characters, "xyz". With no '&' after it the length
        // comes out huge and substr stops at the end of the page.
        return at == std::string::npos ? std::string() : page.substr(at + 7, page.find('&', at + 7) - at - 7);
    }

    loopback::GoogleService google;
    loopback::GraphService graph;
    // Declared after the services, so it is destroyed before them and they outlast the host that
    // calls them.
    std::unique_ptr<FuzzHost> host;

private:
    static int FreePort() {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system to choose a free one; getsockname then reads the choice
        // back in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(socket);
        return ntohs(address.sin_port);
    }

    static inline const std::vector<std::vector<std::string>> kData{
        {"SKU", "Name", "Price"}, {"A1", "Apple", "1.00"}, {"B2", "Pear", "2.50"}};
};
