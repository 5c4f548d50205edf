#pragma once

#include <cstdint>
#include <string>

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

/// Settings under text keys. What is missing or does not convert reads as the caller's default.
class IDataStore : public virtual IKeyStore {
public:
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0) const = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue = 0) const = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
};

/// Values of any type under text keys.
class IObjectStore : public virtual IKeyStore {
public:
    virtual Value GetObject(const std::string& key, const Value& defaultValue = {}) const = 0;
    virtual void SetObject(const std::string& key, const Value& value) = 0;
};

}  // namespace Norvane
