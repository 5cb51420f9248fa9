#pragma once
// Stands in for the web browser while it lives: the addresses the program asks the desktop to
// open with the given schemes are recorded instead of opened.

#include <QObject>
#include <QUrl>

#include <initializer_list>
#include <string>
#include <vector>

class BrowserProbe : public QObject {
    Q_OBJECT
public:
    explicit BrowserProbe(std::initializer_list<const char*> schemes = {"https", "http", "file"});
    ~BrowserProbe() override;

    std::vector<std::string> opened;

public slots:
    void Open(const QUrl& url);

private:
    std::vector<QString> schemes_;
};
