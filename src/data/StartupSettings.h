#pragma once

#include "data/Data.h"
#include "utils/log/HeldSecret.h"

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The values the client needs before it can talk to the server. The host page parameters go
// first; the settings file only fills what is still unset (absent, "" or 0).
//
// The login key and the protocol key are secrets: their change notifications carry no values,
// toString() leaves them out, and no log line shows them.
class StartupSettings : public Data
{
public:
    using OptionalText = std::optional<QString>;

    // Host page parameter names (the settings file's elements use the field names).
    static inline const QString PARAM_LOGIN_TYPE = QStringLiteral("l");
    static inline const QString PARAM_KEY = QStringLiteral("key");
    static inline const QString PARAM_LOCALE = QStringLiteral("locale");
    static inline const QString PARAM_ASSETS_FOLDER = QStringLiteral("assetsFolder");
    static inline const QString PARAM_ASSETS_FILE = QStringLiteral("assetsFile");
    static inline const QString PARAM_SERVER_URL = QStringLiteral("serverURL");
    static inline const QString PARAM_SERVER_PORT = QStringLiteral("serverPort");
    static inline const QString PARAM_PROTOCOL_KEY = QStringLiteral("protocolKey");
    // The login key may come from the environment instead of the command line, which every
    // local user can read.
    static inline const QString KEY_ENVIRONMENT_VARIABLE = QStringLiteral("VANTREL_KEY");

    StartupSettings() = default;

    // Builds the settings from a parameter object (two-step construction of Data): an object
    // without any parameter resets, so only locale is set.
    static std::shared_ptr<StartupSettings> create(RawData rawData = RawData::absent());

    // The host page parameters of the desktop: the command line's name=value pairs with the
    // parameter names, plus the login key from VANTREL_KEY when the command line gives none.
    // Only known names are kept; the first argument (the program) is skipped.
    static QVariantMap pageParameters(const QStringList& arguments,
                                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // For each host page parameter with a non-empty text ("0" counts): takes the converted
    // value when overrideProps is true or the field is unset.
    void parseObject(const QVariantMap& obj, bool overrideProps = true);
    // For each field with a child element of its name: takes the element's trimmed, converted
    // text when overrideProps is true or the field is unset.
    void parseXML(const QDomElement& xml, bool overrideProps = true);

    Data& parse(const RawData& raw) override;
    // Sets the defaults (locale = the system language, or "en" when it reports none) and parses them.
    Data& reset() override;

    int loginType() const { return _loginType; }
    void setLoginType(int value) { assign(QStringLiteral("loginType"), _loginType, value); }

    const OptionalText& key() const { return _key.value(); }
    void setKey(OptionalText value);

    const OptionalText& locale() const { return _locale; }
    void setLocale(OptionalText value) { assign(QStringLiteral("locale"), _locale, std::move(value)); }

    const QString& assetsFolder() const { return _assetsFolder; }
    void setAssetsFolder(QString value) { assign(QStringLiteral("assetsFolder"), _assetsFolder, std::move(value)); }

    const QString& assetsFile() const { return _assetsFile; }
    void setAssetsFile(QString value) { assign(QStringLiteral("assetsFile"), _assetsFile, std::move(value)); }

    const OptionalText& serverURL() const { return _serverURL; }
    void setServerURL(OptionalText value) { assign(QStringLiteral("serverURL"), _serverURL, std::move(value)); }

    // A TCP port, 1..65535; 0 when unset.
    int serverPort() const { return _serverPort; }
    void setServerPort(int value);

    // The key text of the packet cipher; empty unless the deployment sets it.
    const OptionalText& protocolKey() const { return _protocolKey.value(); }
    void setProtocolKey(OptionalText value);

    // The non-secret fields, for the log.
    QString toString() const;

    // The system language: the language code of the system locale, "" for none (C or POSIX).
    static QString systemLanguage();
    static QString languageCodeOf(const QLocale& locale);
    // Replaces where the system language comes from (tests); an empty function restores it.
    static void setSystemLanguageSource(std::function<QString()> source);

    // The integer conversion of both sources: a decimal number, white space ignored, cut to an
    // integer; anything else gives 0.
    static int toInteger(const QString& text);

private:
    enum class Field { LoginType, Key, Locale, AssetsFolder, AssetsFile, ServerURL, ServerPort, ProtocolKey };
    struct FieldName
    {
        Field field;
        QString parameter; // host page parameter
        QString element;   // settings file element
    };
    static const QList<FieldName>& fieldNames();

    bool isUnset(Field field) const;
    void setFromText(Field field, const QString& text);

    int _loginType = 0;
    HeldSecret _key;
    OptionalText _locale;
    QString _assetsFolder;
    QString _assetsFile = QStringLiteral("assets.xml");
    OptionalText _serverURL;
    int _serverPort = 0;
    HeldSecret _protocolKey;
};

using StartupSettingsPtr = std::shared_ptr<StartupSettings>;
