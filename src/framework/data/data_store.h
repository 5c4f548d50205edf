#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

/// What every store can do with its keys, whatever its values are.
class IKeyStore {
public:
    virtual ~IKeyStore() = default;

    /// Raised when the content has changed underneath the store's users.
    CallbackList<> onRequireReload;

    virtual bool IsReadOnly() const = 0;
    /// Writes all changes to the disk now.
    virtual void Synchronize() = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

/// A setting's value on its way into or out of a store. The type it holds is also the type a read asks for.
using DataStoreValue = std::variant<std::string, bool, int, std::int64_t, float, double>;

/// Settings under text keys. What is missing or does not convert reads as the caller's default.
class IDataStore : public virtual IKeyStore {
public:
    /// Gives the value under `key` as the type that `defaultValue` holds, or `defaultValue`.
    virtual DataStoreValue Read(const std::string& key, const DataStoreValue& defaultValue) const = 0;
    virtual void Write(const std::string& key, const DataStoreValue& value) = 0;

    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const {
        return Get(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) { Write(key, value); }
    bool GetBool(const std::string& key, bool defaultValue = false) const { return Get(key, defaultValue); }
    void SetBool(const std::string& key, bool value) { Write(key, value); }
    int GetInt(const std::string& key, int defaultValue = 0) const { return Get(key, defaultValue); }
    void SetInt(const std::string& key, int value) { Write(key, value); }
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0) const { return Get(key, defaultValue); }
    void SetLong(const std::string& key, std::int64_t value) { Write(key, value); }
    float GetFloat(const std::string& key, float defaultValue = 0) const { return Get(key, defaultValue); }
    void SetFloat(const std::string& key, float value) { Write(key, value); }
    double GetDouble(const std::string& key, double defaultValue = 0) const { return Get(key, defaultValue); }
    void SetDouble(const std::string& key, double value) { Write(key, value); }

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const {
        return std::get<T>(Read(key, DataStoreValue(std::in_place_type<T>, defaultValue)));
    }
};

/// Values of any type under text keys.
class IObjectStore : public virtual IKeyStore {
public:
    virtual Value GetObject(const std::string& key, const Value& defaultValue = {}) const = 0;
    virtual void SetObject(const std::string& key, const Value& value) = 0;
};

}  // namespace Norvane
