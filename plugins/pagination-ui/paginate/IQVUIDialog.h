#pragma once
// A dialog controller written as a store of typed values and a set of change handlers bound to widgets:
// when a widget changes, the handlers registered for it run with its ID. The dialog's boss forwards the
// host's dialog events to it (open: AutoAttach, InitializeFields; a widget change: Update; OK:
// ValidateFields, then ApplyFields; close: AutoDetach).

#include "host/api/InterfacePtr.h"
#include "host/api/Subject.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <memory>
#include <string>
#include <typeinfo>

/// One value of the store, shared: copies share the object, which goes with its last owner.
struct DialogValue {
    std::shared_ptr<void> object;
    const std::type_info* type = nullptr;

    explicit operator bool() const { return object != nullptr; }
    template <typename T> static DialogValue Of(T value) {
        return {std::make_shared<T>(std::move(value)), &typeid(T)};
    }
    /// The object when it is of the type asked for; null when it is absent or of another type.
    template <typename T> const T* As() const {
        return object && type && *type == typeid(T) ? static_cast<const T*>(object.get()) : nullptr;
    }
};

class IQVUIDialog : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kUIDialogIID;

    virtual void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) = 0;
    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    virtual void InitializeFields() = 0;
    /// The widget to correct, or WidgetID() when every field is valid.
    virtual WidgetID ValidateFields() = 0;
    virtual void ApplyFields(WidgetID closingWidget) = 0;

    /// Replaces (and releases) a value stored under the key.
    virtual void SetValue(const std::string& key, DialogValue value) = 0;
    /// A shared copy; empty when the key is absent.
    virtual DialogValue GetValue(const std::string& key) const = 0;
    virtual bool HasValue(const std::string& key) const = 0;
    virtual void RemoveValue(const std::string& key) = 0;
    virtual void ClearValues() = 0;

    // Typed values go through SetValue and GetValue. A key that is absent, or holds another type, reads
    // as the type's empty value.
    void SetStringValue(const std::string& key, const PMString& text) {
        SetValue(key, DialogValue::Of(text));
    }
    PMString GetStringValue(const std::string& key) const { return Read<PMString>(key); }
    void SetInt32Value(const std::string& key, int32 value) { SetValue(key, DialogValue::Of(value)); }
    int32 GetInt32Value(const std::string& key) const { return Read<int32>(key); }
    void SetRealValue(const std::string& key, PMReal value) { SetValue(key, DialogValue::Of(value)); }
    PMReal GetRealValue(const std::string& key) const { return Read<PMReal>(key); }
    /// Keeps one reference, released with the value's last owner.
    void SetInterfaceValue(const std::string& key, IPMUnknown* object) {
        SetValue(key, DialogValue::Of(InterfacePtr<IPMUnknown>::Share(object)));
    }
    InterfacePtr<IPMUnknown> QueryInterfaceValue(const std::string& key) const {
        return Read<InterfacePtr<IPMUnknown>>(key);
    }

private:
    template <typename T> T Read(const std::string& key) const {
        const DialogValue value = GetValue(key);
        const T* object = value.As<T>();
        return object ? *object : T();
    }
};
