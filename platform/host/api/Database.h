#pragma once
// Databases of persistent objects. Each object is a boss of a class, known by its UID within its database;
// it is instantiated by UID and interface. A deleted UID instantiates nothing. Objects are made and
// deleted by undoable commands, so that an aborted sequence takes them back.

#include "host/api/Commands.h"
#include "host/api/HostIDs.h"
#include "host/api/InterfacePtr.h"

#include <functional>
#include <vector>

/// An object's number within its database; kInvalidUID is none.
using UID = TypedID<struct UIDTag>;
inline constexpr UID kInvalidUID{};

class IDataBase;

/// An object anywhere: its database and its UID.
struct UIDRef {
    IDataBase* database = nullptr;
    UID uid;

    static const UIDRef gNull;
    bool IsNull() const { return !database || !uid; }
    bool operator==(const UIDRef&) const = default;
};
inline const UIDRef UIDRef::gNull{};

/// UIDs of one database.
struct UIDList {
    IDataBase* database = nullptr;
    std::vector<UID> uids;
};

class QV_HOST_API IDataBase {
public:
    virtual ~IDataBase() = default;

    /// Its name, for messages (the document's name, "Workspace").
    virtual PMString GetName() const = 0;
    /// A number no other database of the process has had, for finding it again (FindDataBase).
    virtual uint64 GetSerial() const = 0;
    /// The root object, made with the database.
    virtual UID GetRootUID() const = 0;
    virtual bool IsValidUID(UID uid) const = 0;
    /// The class of a live object; ClassID() for a UID that is not.
    virtual ClassID GetClass(UID uid) const = 0;
    /// The interface of a live object with a new reference; null for a deleted or unknown UID.
    virtual IPMUnknown* Instantiate(UID uid, PMIID iid) const = 0;

    /// Makes an object of the class by an undoable command; kInvalidUID when the class cannot be made.
    virtual UID CreateObjectCmd(ClassID id) = 0;
    /// Deletes an object by an undoable command; undone, the same boss comes back under the same UID.
    virtual ErrorCode DeleteObjectCmd(UID uid) = 0;
};

/// Instantiates a typed interface of an object: `Instantiate<IGeometry>(frame)`.
template <typename Interface> InterfacePtr<Interface> Instantiate(const UIDRef& ref) {
    if (ref.IsNull())
        return {};
    return InterfacePtr<Interface>(
        kAdopt, static_cast<Interface*>(ref.database->Instantiate(ref.uid, Interface::kIID)));
}

/// On every persistent boss: where the object lives. The database tells it when it makes the object.
class IPersistUIDData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x40};

    virtual UIDRef GetUIDRef() const = 0;
    virtual void SetUIDRef(const UIDRef& ref) = 0;
};

/// The object an interface belongs to, or UIDRef::gNull when its boss is not persistent.
QV_HOST_API UIDRef GetUIDRef(const IPMUnknown* object);

/// The database of that serial number while it is open, else null.
QV_HOST_API IDataBase* FindDataBase(uint64 serial);

/// The database of the session's workspace, where the product keeps its persistent objects; null when the
/// host does not run.
QV_HOST_API IDataBase* GetWorkspaceDataBase();

/// A change as a command: do and undo are the two halves of one edit of a persistent object.
class ChangeCommand final : public ICommand {
public:
    ChangeCommand(PMString name, std::function<ErrorCode()> apply, std::function<void()> revert)
        : name_(std::move(name)), apply_(std::move(apply)), revert_(std::move(revert)) {}

    PMString GetName() const override { return name_; }
    ErrorCode Do() override { return apply_(); }
    void Undo() override { revert_(); }

private:
    PMString name_;
    std::function<ErrorCode()> apply_;
    std::function<void()> revert_;
};

/// Processes a change of one object. apply and revert get the object's implementation (or interface),
/// found again by UID each time, so the command keeps no reference and does nothing once the database is
/// gone. apply answers an ErrorCode; on failure it must leave the object as it was.
///
///     ProcessObjectChange<ScriptLabel>(frame, "Set label", [=](ScriptLabel& label) { ... },
///                                      [=](ScriptLabel& label) { ... });
template <typename Implementation, typename Apply, typename Revert>
ErrorCode ProcessObjectChange(const UIDRef& ref, PMString name, Apply apply, Revert revert) {
    if (ref.IsNull())
        return kObjectDeletedError;
    const uint64 serial = ref.database->GetSerial();
    const UID uid = ref.uid;
    const auto find = [serial, uid] {
        IDataBase* database = FindDataBase(serial);
        return database ? Instantiate<Implementation>({database, uid}) : InterfacePtr<Implementation>();
    };
    return CmdUtils::ProcessCommand(std::make_unique<ChangeCommand>(
        std::move(name),
        [find, apply] {
            const auto object = find();
            return object ? apply(*object) : kObjectDeletedError;
        },
        [find, revert] {
            if (const auto object = find())
                revert(*object);
        }));
}

/// Processes a change as one command: `ProcessChange("Set label", [=] { ...; return kSuccess; }, [=] { ...
/// })`. What the two capture must outlive the undo history; ProcessObjectChange finds its object again
/// instead.
inline ErrorCode ProcessChange(PMString name, std::function<ErrorCode()> apply,
                               std::function<void()> revert) {
    return CmdUtils::ProcessCommand(
        std::make_unique<ChangeCommand>(std::move(name), std::move(apply), std::move(revert)));
}
