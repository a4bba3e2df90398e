/*
 * Collects start-up values from two sources, name=value parameters and an XML element, and stores
 * them through one set of setters. pageParameters() turns the command line and environment into a
 * map, which parseObject() reads; parseXML() reads the settings file's element. Both walk the
 * fieldNames() table, ask isUnset() when they may not override, and convert through setFromText().
 * Parsing the parameters first and the file with overrideProps false gives the parameters
 * precedence. The system language, which a process-wide function can replace, only supplies the
 * default locale in reset().
 */
#include "data/StartupSettings.h"

#include "utils/log/Log.h"

#include <QDomElement>
#include <cmath>
#include <limits>

namespace {
// A function-local static exists from its first use, whatever order other static objects are built
// in. The reference is writable because setSystemLanguageSource() assigns through it.
std::function<QString()>& languageSource()
{
    static std::function<QString()> source;
    return source;
}
} // namespace

std::shared_ptr<StartupSettings> StartupSettings::create(RawData rawData)
{
    return Data::create<StartupSettings>(std::move(rawData));
}

// Both parsers walk this one table, so a new field needs a row here and a case in isUnset() and
// setFromText(). The two names may differ: the login type is "l" as a parameter but "loginType" as
// an element.
const QList<StartupSettings::FieldName>& StartupSettings::fieldNames()
{
    static const QList<FieldName> names = {
        {Field::LoginType, PARAM_LOGIN_TYPE, QStringLiteral("loginType")},
        {Field::Key, PARAM_KEY, QStringLiteral("key")},
        {Field::Locale, PARAM_LOCALE, QStringLiteral("locale")},
        {Field::AssetsFolder, PARAM_ASSETS_FOLDER, QStringLiteral("assetsFolder")},
        {Field::AssetsFile, PARAM_ASSETS_FILE, QStringLiteral("assetsFile")},
        {Field::ServerURL, PARAM_SERVER_URL, QStringLiteral("serverURL")},
        {Field::ServerPort, PARAM_SERVER_PORT, QStringLiteral("serverPort")},
        {Field::ProtocolKey, PARAM_PROTOCOL_KEY, QStringLiteral("protocolKey")},
    };
    return names;
}

QVariantMap StartupSettings::pageParameters(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QVariantMap params;
    int ignored = 0;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Only the first "=" splits, so "serverURL=a=b" gives the name "serverURL" and the value
        // "a=b". Without "=", or with it in front, the name stays empty and matches no table row.
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = eq > 0 ? arg.left(eq) : QString();
        bool known = false;
        for (const FieldName& f : fieldNames())
            known = known || f.parameter == name;
        if (!known) {
            ++ignored;
            continue;
        }
        // insert() replaces an earlier value, so the last of several equal names wins.
        params.insert(name, arg.mid(eq + 1));
    }
    if (ignored > 0) // the arguments themselves are not logged: one of them may hold a key
        Log::log(QStringLiteral("StartupSettings > pageParameters > ignored %1 argument(s) that are not a known "
                                "name=value pair")
                     .arg(ignored),
                 LogCategory::INFO | LogCategory::WARNING);
    // The test is for the name, not for a non-empty value, so "key=" on the command line also
    // keeps the environment's value out.
    if (!params.contains(PARAM_KEY) && environment.contains(KEY_ENVIRONMENT_VARIABLE))
        params.insert(PARAM_KEY, environment.value(KEY_ENVIRONMENT_VARIABLE));
    return params;
}

int StartupSettings::toInteger(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Cutting comes before the range test, so "2147483647.5" still gives 2147483647, and "-0.9"
    // gives 0. The test must precede the cast, because converting a double outside the range of
    // int is undefined behaviour.
    const double cut = std::trunc(value);
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max()))
        return 0;
    return int(cut);
}

// Absent and empty texts both count as unset, as does the number 0. _assetsFile starts as
// "assets.xml" and so counts as set from the beginning.
bool StartupSettings::isUnset(Field field) const
{
    auto unsetText = [](const OptionalText& t) { return !t || t->isEmpty(); };
    switch (field) {
    case Field::LoginType: return _loginType == 0;
    case Field::Key: return unsetText(_key.value());
    case Field::Locale: return unsetText(_locale);
    case Field::AssetsFolder: return _assetsFolder.isEmpty();
    case Field::AssetsFile: return _assetsFile.isEmpty();
    case Field::ServerURL: return unsetText(_serverURL);
    case Field::ServerPort: return _serverPort == 0;
    case Field::ProtocolKey: return unsetText(_protocolKey.value());
    }
    return false;
}

void StartupSettings::setFromText(Field field, const QString& text)
{
    switch (field) {
    case Field::LoginType: setLoginType(toInteger(text)); break;
    case Field::Key: setKey(text); break;
    case Field::Locale: setLocale(text); break;
    case Field::AssetsFolder: setAssetsFolder(text); break;
    case Field::AssetsFile: setAssetsFile(text); break;
    case Field::ServerURL: setServerURL(text); break;
    case Field::ServerPort: setServerPort(toInteger(text)); break;
    case Field::ProtocolKey: setProtocolKey(text); break;
    }
}

void StartupSettings::parseObject(const QVariantMap& obj, bool overrideProps)
{
    for (const FieldName& f : fieldNames()) {
        const auto it = obj.constFind(f.parameter);
        if (it == obj.constEnd())
            continue;
        const QString text = it.value().toString();
        // An empty parameter leaves the field alone even when overrideProps is true.
        if (text.isEmpty())
            continue;
        if (overrideProps || isUnset(f.field))
            setFromText(f.field, text);
    }
}

void StartupSettings::parseXML(const QDomElement& xml, bool overrideProps)
{
    if (xml.isNull())
        return;
    for (const FieldName& f : fieldNames()) {
        const QDomElement element = xml.firstChildElement(f.element);
        if (element.isNull())
            continue;
        // Unlike in parseObject(), an empty element is not skipped: with overrideProps it stores
        // "" or, for the numbers, 0.
        if (overrideProps || isUnset(f.field))
            setFromText(f.field, element.text().trimmed());
    }
}

Data& StartupSettings::parse(const RawData& raw)
{
    // Both forms override what is there. Raw data that is neither XML nor an object changes
    // nothing.
    if (raw.isXml())
        parseXML(raw.element(), true);
    else if (raw.isObject())
        parseObject(raw.object(), true);
    return *this;
}

Data& StartupSettings::reset()
{
    const QString language = systemLanguage();
    // Must be filled before Data::reset(), which parses them. The language is asked for again on
    // each reset.
    _defaults = RawData(QVariantMap{{PARAM_LOCALE, language.isEmpty() ? QStringLiteral("en") : language}});
    return Data::reset();
}

void StartupSettings::setServerPort(int value)
{
    // A value such as 70000 is stored as 0, even over an earlier valid port. Since 0 counts as
    // unset, a later parse without overrideProps can still fill it.
    if (value < 0 || value > 65535) {
        Log::log(QStringLiteral("StartupSettings > setServerPort > %1 is not a TCP port; the port stays unset").arg(value),
                 LogCategory::INFO | LogCategory::WARNING);
        value = 0;
    }
    assign(QStringLiteral("serverPort"), _serverPort, value);
}

void StartupSettings::setKey(OptionalText value)
{
    // Does not go through assign(): only the field's name is passed on, and only when set()
    // returns true.
    if (_key.set(std::move(value)))
        notifySecretChanged(QStringLiteral("key"));
}

void StartupSettings::setProtocolKey(OptionalText value)
{
    if (_protocolKey.set(std::move(value)))
        notifySecretChanged(QStringLiteral("protocolKey"));
}

QString StartupSettings::toString() const
{
    // Absent prints as "null", which keeps it apart from an empty text in the log.
    auto text = [](const OptionalText& t) { return t ? *t : QStringLiteral("null"); };
    return QStringLiteral("{ StartupSettings: loginType=") + QString::number(_loginType) + QStringLiteral(" locale=")
           + text(_locale) + QStringLiteral(" assetsFolder=") + _assetsFolder + QStringLiteral(" assetsFile=") + _assetsFile
           + QStringLiteral(" serverURL=") + text(_serverURL) + QStringLiteral(" serverPort=") + QString::number(_serverPort)
           + QStringLiteral(" }");
}

QString StartupSettings::languageCodeOf(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QString();
    // The code names the language without the territory: a de_AT locale gives "de".
    return QLocale::languageToCode(language);
}

QString StartupSettings::systemLanguage()
{
    if (languageSource())
        return languageSource()();
    return languageCodeOf(QLocale::system());
}

void StartupSettings::setSystemLanguageSource(std::function<QString()> source)
{
    // Used from the next systemLanguage() call on; settings already built keep their locale until
    // they are reset.
    languageSource() = std::move(source);
}
