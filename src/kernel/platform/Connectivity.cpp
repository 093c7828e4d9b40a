/*
 * Answers whether the internet can be reached by asking Qt's network information, and fires
 * OnConnectivityChange with a fresh answer whenever Qt reports a change.
 */
#include "kernel/platform/Connectivity.h"

#include <QNetworkInformation>

namespace velkora {
namespace {

class tSystemConnectivity final : public iConnectivity {
public:
    tSystemConnectivity()
    {
        // The instance is null until a backend has been loaded, and stays null if none fits; the
        // answer is then a constant true.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        fInformation = QNetworkInformation::instance();
        // With fContext as receiver, the connection ends together with this object, which the
        // lambda points to.
        if (fInformation)
            QObject::connect(
                fInformation, &QNetworkInformation::reachabilityChanged, &fContext,
                [this](QNetworkInformation::Reachability) { Fire(OnConnectivityChange, IsConnectedToInternet()); });
    }

    bool IsConnectedToInternet() const override
    {
        if (!fInformation)
            return true;
        switch (fInformation->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site: return false;
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Unknown: return true;
        }
        return true;
    }

private:
    // Owned by Qt, so it is not deleted here.
    QNetworkInformation* fInformation = nullptr;
    QObject fContext;
};

} // namespace

std::unique_ptr<iConnectivity> CreateSystemConnectivity()
{
    return std::make_unique<tSystemConnectivity>();
}

std::function<std::unique_ptr<iConnectivity>()> gMakeConnectivity = CreateSystemConnectivity;

} // namespace velkora
