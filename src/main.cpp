/*
 * Sets up the Qt application, installs the fonts, then shows and starts the client.
 */
#include "MobileClient.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("WebClient"));
    MobileClient::installFonts();
    MobileClient client(QApplication::arguments());
    client.show();
    client.start();
    return app.exec();
}
