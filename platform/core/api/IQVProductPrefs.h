#pragma once
// The product's own settings, on the workspace and stored with it. Changes other than the message file
// are undoable commands.

#include "core/api/CoreIDs.h"
#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"

#include <utility>

class IQVProductPrefs : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kProductPrefsIID;

    /// The folder of the product's workspace files, as a path text.
    virtual const PMString& GetWorkspacePath() const = 0;
    virtual ErrorCode SetWorkspacePath(const PMString& path) = 0;
    /// Whether the product keeps its own workspace files.
    virtual bool GetWorkspaceFlag() const = 0;
    virtual ErrorCode SetWorkspaceFlag(bool on) = 0;
    /// Whether the application owns the product's settings rather than each document.
    virtual bool GetOwnerFlag() const = 0;
    virtual ErrorCode SetOwnerFlag(bool on) = 0;
    /// A pair of texts that scripts keep with the product's settings.
    virtual std::pair<PMString, PMString> GetTextPair() const = 0;
    virtual ErrorCode SetTextPair(const PMString& first, const PMString& second) = 0;
    /// The file that scripts write messages into; empty when none is set.
    virtual const IDFile& GetMessageFile() const = 0;
    /// Set directly, not by a command: a watched-folder run puts it back as it found it.
    virtual void SetMessageFile(const IDFile& file) = 0;
};
