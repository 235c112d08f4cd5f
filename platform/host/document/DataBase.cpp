#include "document/DataBase.h"

#include "host/api/DocumentIDs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Subject.h"

#include <unordered_map>

namespace host::document {
namespace {

std::unordered_map<uint64, IDataBase*>& OpenDataBases() {
    static std::unordered_map<uint64, IDataBase*> open;
    return open;
}

uint64 NextSerial() {
    static uint64 next = 0;
    return ++next;
}

} // namespace

std::unique_ptr<DataBase> DataBase::Open(const PMString& name, ClassID root) {
    std::unique_ptr<DataBase> database(new DataBase(name, NextSerial()));
    database->root_ = database->Make(root);
    if (!database->root_)
        return nullptr;
    OpenDataBases()[database->serial_] = database.get();
    return database;
}

DataBase::~DataBase() {
    Close();
}

void DataBase::Close() {
    OpenDataBases().erase(serial_);
    // Moved out first: a boss's destructor may ask the database about others, and must find none.
    auto objects = std::move(objects_);
    auto deleted = std::move(deleted_);
    objects_.clear();
    deleted_.clear();
}

ClassID DataBase::GetClass(UID uid) const {
    const auto found = objects_.find(uid);
    return found == objects_.end() ? ClassID() : ClassOf(found->second.get());
}

IPMUnknown* DataBase::Instantiate(UID uid, PMIID iid) const {
    const auto found = objects_.find(uid);
    return found == objects_.end() ? nullptr : found->second->QueryInterface(iid);
}

UID DataBase::Make(ClassID id) {
    InterfacePtr<IPMUnknown> boss(kAdopt, CreateObject(id));
    if (!boss)
        return kInvalidUID;
    const UID uid(next_++);
    if (InterfacePtr<IPersistUIDData> persist{boss})
        persist->SetUIDRef({this, uid});
    objects_[uid] = boss;
    return uid;
}

UID DataBase::CreateObjectCmd(ClassID id) {
    const uint64 serial = serial_;
    const auto self = [serial] { return static_cast<DataBase*>(FindDataBase(serial)); };
    const auto made = std::make_shared<UID>();
    const ErrorCode code = ProcessChange(
        "New object",
        [made, self, id] {
            DataBase* database = self();
            *made = database ? database->Make(id) : kInvalidUID;
            return *made ? kSuccess : kFailure;
        },
        [made, self] {
            // Taken back like a deletion: a script may still hold the object, which now stands for nothing.
            if (DataBase* database = self(); database && database->objects_.contains(*made)) {
                database->deleted_[*made] = std::move(database->objects_[*made]);
                database->objects_.erase(*made);
            }
        });
    return code == kSuccess ? *made : kInvalidUID;
}

ErrorCode DataBase::DeleteObjectCmd(UID uid) {
    if (!IsValidUID(uid) || uid == root_)
        return kObjectDeletedError;
    const uint64 serial = serial_;
    const auto self = [serial] { return static_cast<DataBase*>(FindDataBase(serial)); };
    return ProcessChange(
        "Delete object",
        [self, uid] {
            DataBase* database = self();
            if (!database || !database->objects_.contains(uid))
                return kObjectDeletedError;
            database->deleted_[uid] = std::move(database->objects_[uid]);
            database->objects_.erase(uid);
            return kSuccess;
        },
        [self, uid] {
            DataBase* database = self();
            if (!database || !database->deleted_.contains(uid))
                return;
            database->objects_[uid] = std::move(database->deleted_[uid]);
            database->deleted_.erase(uid);
        });
}

void NotifyChange(IDataBase* database, PMIID protocol) {
    if (!database)
        return;
    if (const auto subject = ::Instantiate<ISubject>({database, database->GetRootUID()}))
        subject->Change(ClassID(), protocol);
}

} // namespace host::document

IDataBase* FindDataBase(uint64 serial) {
    const auto& open = host::document::OpenDataBases();
    const auto found = open.find(serial);
    return found == open.end() ? nullptr : found->second;
}

UIDRef GetUIDRef(const IPMUnknown* object) {
    const InterfacePtr<IPersistUIDData> persist(object);
    return persist ? persist->GetUIDRef() : UIDRef::gNull;
}
