#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;
class Skin;

// A control that wears a skin: it chooses the skin's state and takes the parts the skin builds.
class SkinHost
{
public:
    virtual ~SkinHost() = default;
    // The skin made a part (at attachment or later, when a state first needs it).
    virtual void partAdded(const QString& name, QWidget* part)
    {
        Q_UNUSED(name)
        Q_UNUSED(part)
    }
    virtual void partRemoved(const QString& name, QWidget* part)
    {
        Q_UNUSED(name)
        Q_UNUSED(part)
    }
};

// The look of one host: named states (the first is the default, and a state the skin does not
// know looks like the first), named parts it builds as children of the host, and painting per
// state. The host stays a real Qt control; the skin only draws it and fills it.
class Skin : public QObject
{
    Q_OBJECT
public:
    explicit Skin(QStringList states, QObject* parent = nullptr);
    ~Skin() override;

    // Builds the parts on the host (createParts) and enters the first state.
    void attach(QWidget* host, SkinHost* skinHost = nullptr);
    QWidget* host() const { return _host; }

    const QStringList& states() const { return _states; }
    const QString& currentState() const { return _currentState; }
    // Unknown names enter the first state; entering the current state does nothing.
    void setCurrentState(const QString& state);
    bool hasState(const QString& state) const { return _states.contains(state); }

    QWidget* part(const QString& name) const { return _parts.value(name); }
    QStringList partNames() const { return _partOrder; }

    // The host's paintEvent hands its painter here.
    virtual void paint(QPainter& painter, const QRect& rect)
    {
        Q_UNUSED(painter)
        Q_UNUSED(rect)
    }

Q_SIGNALS:
    void stateChanged(const QString& oldState, const QString& newState);

protected:
    virtual void createParts() {}
    // Runs after the state changed, and once at attachment for the first state.
    virtual void enterState(const QString& oldState, const QString& newState)
    {
        Q_UNUSED(oldState)
        Q_UNUSED(newState)
    }
    // Registers a part made by the skin and tells the host.
    void addPart(const QString& name, QWidget* part);
    void removePart(const QString& name);

private:
    QStringList _states;
    QString _currentState;
    QPointer<QWidget> _host;
    SkinHost* _skinHost = nullptr;
    QHash<QString, QPointer<QWidget>> _parts;
    QStringList _partOrder;
};
