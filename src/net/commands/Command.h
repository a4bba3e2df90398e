#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <stdexcept>

// One command of the server protocol, in either direction: a name and its parameters in wire
// order. Outgoing commands hold values (texts, whole numbers, truth values, null); incoming ones
// hold the texts of their packet.
//
// Incoming command classes override setParams() to convert their parameters. A C++ base
// constructor cannot reach that override, so those classes are built in two steps through
// Command::create<T>() (construct, then init()), which is what the command factory does.
class Command
{
public:
    using Params = std::optional<QVariantList>; // none, or a list (possibly empty)

    explicit Command(QString name = QString(), Params params = std::nullopt, bool sequent = true, bool encypted = false);
    virtual ~Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;

    // Second construction step of a subclass: assigns name, params (through the overridable
    // setter, while sequent and encypted still hold their defaults), then the two flags.
    void init(QString name, Params params, bool sequent, bool encypted);

    template <class T> static std::shared_ptr<T> create(QString name = QString(), Params params = std::nullopt,
                                                        bool sequent = true, bool encypted = false)
    {
        auto command = std::make_shared<T>();
        command->init(std::move(name), std::move(params), sequent, encypted);
        return command;
    }

    // The text form for log lines. Parameters that hold a password or a key are masked.
    virtual QString toString() const;

    virtual const Params& params() const { return _params; }
    virtual void setParams(Params params) { _params = std::move(params); }

    // Positional readers; a missing position gives an invalid QVariant / an empty text.
    qsizetype paramCount() const { return _params ? _params->size() : 0; }
    QVariant param(qsizetype index) const;
    QString paramText(qsizetype index) const;

    // The wire text of one parameter value: texts unchanged, whole numbers in decimal,
    // truth values "true"/"false", a missing value "null".
    static QString valueToText(const QVariant& value);

    QString name;
    bool sequent = true;
    bool encypted = false;

private:
    Params _params;
};

using CommandPtr = std::shared_ptr<Command>;

// Thrown by an incoming command class whose parameters cannot be converted (for example XML
// that is not well-formed); the packet protocol then yields no command for that packet.
class CommandBuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
