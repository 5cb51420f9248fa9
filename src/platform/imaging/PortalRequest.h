#pragma once
// The answer of one request to the desktop portal: the portal answers a call at once with the
// path of a request object and later, once the user has agreed or refused, sends that object's
// Response signal with a code (0 given, 1 refused, 2 failed) and the results.

#include <QObject>
#include <QVariantMap>

namespace plat::imaging {

class PortalRequest : public QObject {
    Q_OBJECT

public:
    bool answered = false;
    uint code = 2;
    QVariantMap results;

public slots:
    void OnResponse(uint response, const QVariantMap& values)
    {
        answered = true;
        code = response;
        results = values;
        emit Answered();
    }

signals:
    void Answered();
};

} // namespace plat::imaging
