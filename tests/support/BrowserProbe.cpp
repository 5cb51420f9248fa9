#include "BrowserProbe.h"

#include <QDesktopServices>

BrowserProbe::BrowserProbe(std::initializer_list<const char*> schemes)
{
    for (const char* scheme : schemes) {
        schemes_.push_back(QString::fromLatin1(scheme));
        QDesktopServices::setUrlHandler(schemes_.back(), this, "Open");
    }
}

BrowserProbe::~BrowserProbe()
{
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void BrowserProbe::Open(const QUrl& url)
{
    opened.push_back(url.toString().toStdString());
}
