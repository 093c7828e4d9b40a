/*
 * Sets up the shared state of a test and tears it down again, turning unsettled reports into
 * failures. Rig() gives access to the one current instance.
 */
#include "support/Rig.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"
#include "foundation/log/DebugLog.h"
#include "foundation/log/Reports.h"
#include "foundation/messages/Progress.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace velkora::test {

namespace {

constexpr std::uint32_t cSeed = 1680;

tRig* gRig = nullptr;

/// Hooks may refer to objects of the test that set them.
void ClearHooks()
{
    gAssertErrorLogProc = nullptr;
    gOSMessageLog = nullptr;
    gShowCustomMessageBoxHtml = nullptr;
    gShowCustomMessageBoxHtmlCloseIfShown = nullptr;
    gGetProgressGUI = nullptr;
    gGetProgressGUINoReset = nullptr;
    gDebugInfo.Initialize();
}

} // namespace

tRig::tRig()
{
    // The members are already built here, so their constructors cannot rely on Rig().
    gRig = this;
    ReseedRandom();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

tRig::~tRig()
{
    // Deferred deletions run while the rig and the hooks still exist, as destructors may use them.
    // Queued calls to the application object are dropped instead, or they would run in the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    ClearHooks();
    for (const QString& lComplaint : Reports.Complaints())
        ADD_FAILURE() << lComplaint.toStdString();
    gRig = nullptr;
}

void ReseedRandom()
{
    SeedRandom(cSeed);
}

tRig& Rig()
{
    Check(gRig, "Rig: no test is running");
    return *gRig;
}

} // namespace velkora::test
