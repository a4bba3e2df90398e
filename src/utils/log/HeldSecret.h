#pragma once

#include <QString>
#include <optional>

// A secret text (a password, a login key) held by a record. While it holds a value, the value
// is registered with the log redaction, so no log line can show it; several holders of the same
// value share one registration, which ends when the last of them lets go.
class HeldSecret
{
public:
    HeldSecret() = default;
    ~HeldSecret();
    HeldSecret(const HeldSecret&) = delete;
    HeldSecret& operator=(const HeldSecret&) = delete;

    const std::optional<QString>& value() const { return _value; }
    // Returns whether the value changed.
    bool set(std::optional<QString> value);

private:
    static void retain(const std::optional<QString>& value);
    static void release(const std::optional<QString>& value);

    std::optional<QString> _value;
};
