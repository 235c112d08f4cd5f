// The product's settings, kept in the workspace settings under the group "Quorvel".
#include "core/api/IQVProductPrefs.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Commands.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"

#include <functional>
#include <vector>

namespace core {
namespace {

// The group and keys identify values already stored, so changing one makes the earlier setting
// read as absent.
const PMString kGroup("Quorvel");
const PMString kWorkspacePathKey("workspacePath");
const PMString kWorkspaceFlagKey("workspaceFlag");
const PMString kOwnerFlagKey("ownerFlag");
const PMString kMessageFileKey("messageFile");
const PMString kTextPairFirstKey("textPairFirst");
const PMString kTextPairSecondKey("textPairSecond");

// Loaded compares with exactly "true", so the two have to change together.
PMString FlagText(bool on) {
    return PMString(on ? "true" : "false");
}

/// Stores one setting; the undo stores the old one again.
class ChangeSettingCommand final : public ICommand {
public:
    ChangeSettingCommand(PMString name, std::function<ErrorCode(bool undo)> change)
        : name_(std::move(name)), change_(std::move(change)) {}

    PMString GetName() const override { return name_; }
    ErrorCode Do() override { return change_(false); }
    // Undo returns nothing, so the error code of the change ends here.
    void Undo() override { change_(true); }

private:
    PMString name_;
    std::function<ErrorCode(bool undo)> change_;
};

class ProductPrefs final : public CPMUnknown<IQVProductPrefs> {
public:
    using CPMUnknown::CPMUnknown;

    // The reference points into the cached values, so a later change of the path shows through it.
    const PMString& GetWorkspacePath() const override { return Loaded().workspacePath; }
    ErrorCode SetWorkspacePath(const PMString& path) override {
        return Change("Set the workspace path", &Values::workspacePath, path, kWorkspacePathKey,
                      [](const PMString& value) { return value; });
    }
    bool GetWorkspaceFlag() const override { return Loaded().workspaceFlag; }
    ErrorCode SetWorkspaceFlag(bool on) override {
        return Change("Set the workspace flag", &Values::workspaceFlag, on, kWorkspaceFlagKey, FlagText);
    }
    bool GetOwnerFlag() const override { return Loaded().ownerFlag; }
    ErrorCode SetOwnerFlag(bool on) override {
        return Change("Set the owner flag", &Values::ownerFlag, on, kOwnerFlagKey, FlagText);
    }
    std::pair<PMString, PMString> GetTextPair() const override {
        return {Loaded().textPair.first, Loaded().textPair.second};
    }
    ErrorCode SetTextPair(const PMString& first, const PMString& second) override {
        // The pair is one value under two keys, so one undo step brings back both texts. The order
        // of the keys must match the order of the texts returned below.
        return ChangeAll("Set the text pair", &Values::textPair, TextPair{first, second},
                         {kTextPairFirstKey, kTextPairSecondKey}, [](const TextPair& pair) {
                             return std::vector<PMString>{pair.first, pair.second};
                         });
    }
    const IDFile& GetMessageFile() const override { return Loaded().messageFile; }
    // Runs outside the command system, so there is no undo step. The value in memory changes even
    // when no workspace settings are found to store it.
    void SetMessageFile(const IDFile& file) override {
        Loaded().messageFile = file;
        if (const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>())
            settings->SetValue(kGroup, kMessageFileKey, file.GetPath());
    }

private:
    struct TextPair {
        PMString first, second;
    };

    // The values in memory; the initial ones apply until Loaded has read the settings, and remain
    // where there are none to read.
    struct Values {
        bool loaded = false;
        TextPair textPair;
        PMString workspacePath;
        bool workspaceFlag = false;
        bool ownerFlag = false;
        IDFile messageFile;
    };

    // Each getter and setter goes through here, so the settings are read on first use and not at
    // construction.
    Values& Loaded() const {
        if (values_.loaded)
            return values_;
        // Marked before reading, so a nested call returns the values as they stand instead of
        // reading again. If no settings are found, the defaults stay and later calls do not retry.
        values_.loaded = true;
        const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>();
        if (!settings)
            return values_;
        const auto text = [&](const PMString& key) {
            return settings->GetValue(kGroup, key).value_or(PMString());
        };
        values_.workspacePath = text(kWorkspacePathKey);
        // An absent key reads as empty text and therefore as off, as does any text other than
        // "true".
        values_.workspaceFlag = text(kWorkspaceFlagKey) == PMString("true");
        values_.ownerFlag = text(kOwnerFlagKey) == PMString("true");
        values_.textPair = {text(kTextPairFirstKey), text(kTextPairSecondKey)};
        // An empty path counts as no file, leaving the default IDFile.
        if (const PMString file = text(kMessageFileKey); !file.empty())
            values_.messageFile = IDFile(file);
        return values_;
    }

    /// Sets a value and stores it through an undoable command; a value that cannot be stored is not set.
    /// The command finds the settings again when it runs, so that it does nothing once the workspace went.
    template <typename Value, typename Text>
    ErrorCode Change(const char* name, Value Values::*member, const Value& value, const PMString& key,
                     Text text) {
        // Wraps the single key and its text in lists of one, so ChangeAll holds the only storing
        // logic.
        return ChangeAll(name, member, value, {key},
                         [text](const Value& each) { return std::vector<PMString>{text(each)}; });
    }

    /// The same for a value kept under several keys, one text for each.
    template <typename Value, typename Texts>
    ErrorCode ChangeAll(const char* name, Value Values::*member, const Value& value,
                        const std::vector<PMString>& keys, Texts texts) {
        // The old value is taken before the command exists. The lambda captures everything by
        // value because the command is kept for undo after this call has returned.
        const Value old = Loaded().*member;
        return CmdUtils::ProcessCommand(std::make_unique<ChangeSettingCommand>(
            PMString(name), [member, old, value, keys, texts](bool undo) {
                const auto prefs = QueryWorkspaceInterface<IQVProductPrefs>();
                const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>();
                if (!prefs || !settings)
                    return kFailure;
                // One body serves both directions. Going from "a" to "b", Do stores "b" and Undo
                // stores "a".
                const Value& wanted = undo ? old : value;
                const std::vector<PMString> values = texts(wanted);
                // texts must return at least one text for each key, since values is indexed by the
                // key's position. Any nonzero code ends the change.
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    if (const ErrorCode stored = settings->SetValue(kGroup, keys[i], values[i]))
                        return stored;
                }
                // Memory is updated only after all the keys are stored. The cast is unchecked and
                // relies on the workspace's IQVProductPrefs being this class, as registered below.
                static_cast<ProductPrefs*>(prefs.get())->Loaded().*member = wanted;
                return kSuccess;
            }));
    }

    // Mutable because the const getters fill it on first use.
    mutable Values values_;
};

QV_REGISTER_IMPLEMENTATION(ProductPrefs, IQVProductPrefs, kProductPrefsImpl)

} // namespace
} // namespace core
