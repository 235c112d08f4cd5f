#pragma once
// The host's database: objects by UID, made and deleted by commands. Deleted objects are kept until the
// database closes, so that undoing the deletion brings back the same boss.

#include "host/api/Database.h"

#include <map>
#include <memory>

namespace host::document {

class DataBase final : public IDataBase {
public:
    /// A database with a root object of the class; null when the class cannot be made.
    static std::unique_ptr<DataBase> Open(const PMString& name, ClassID root);
    ~DataBase() override;

    PMString GetName() const override { return name_; }
    uint64 GetSerial() const override { return serial_; }
    UID GetRootUID() const override { return root_; }
    bool IsValidUID(UID uid) const override { return objects_.contains(uid); }
    ClassID GetClass(UID uid) const override;
    IPMUnknown* Instantiate(UID uid, PMIID iid) const override;
    UID CreateObjectCmd(ClassID id) override;
    ErrorCode DeleteObjectCmd(UID uid) override;

    /// Makes an object outside the undo history, for building a new database.
    UID MakeObject(ClassID id) { return Make(id); }
    /// Lets the objects go: what they hold of each other first, so that no cycle keeps one alive.
    void Close();

private:
    DataBase(PMString name, uint64 serial) : name_(std::move(name)), serial_(serial) {}
    UID Make(ClassID id);

    PMString name_;
    uint64 serial_;
    UID root_;
    uint32 next_ = 1;
    std::map<UID, InterfacePtr<IPMUnknown>> objects_;
    std::map<UID, InterfacePtr<IPMUnknown>> deleted_;
};

/// Tells the subject on the database's root of a change, when the root has one.
void NotifyChange(IDataBase* database, PMIID protocol);

} // namespace host::document
