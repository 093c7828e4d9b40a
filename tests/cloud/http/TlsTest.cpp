/*
 * Fetches the base address of a TLS test service twice through the asynchronous HTTP manager,
 * first as the service set itself up and then after the TrustedCertificate setting has changed,
 * and compares the status codes.
 */
#include "cloud/http/AsyncHTTP.h"
#include "foundation/settings/ProductSettings.h"
#include "support/Time.h"
#include "support/cloud/Service.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

int StatusOf(const QString& aAddress)
{
    tAsyncHTTPManager lManager;
    std::optional<int> lStatus;
    lManager.Start(tOwner::Program(),
                   {.URL = aAddress, .OnResponse = [&](auto& aSend) { lStatus = aSend.ResponseCode; }});
    EXPECT_TRUE(test::WaitUntil([&] { return lStatus.has_value(); }));
    // A wait that runs out yields 0 here, besides the failed expectation above.
    return lStatus.value_or(0);
}

TEST(Tls, OnlyATrustedCertificateIsAccepted)
{
    test::tService lService({}, true);
    EXPECT_EQ(StatusOf(lService.Server().BaseAddress()), tAsyncHTTPSend::cStatusOK);

    gProductSettings.SetValue("TrustedCertificate", "");
    EXPECT_EQ(StatusOf(lService.Server().BaseAddress()), tAsyncHTTPSend::cNoResponse);
}

} // namespace
} // namespace velkora
