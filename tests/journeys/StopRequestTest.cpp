#include "foundation/platform/StopSignals.h"
#include "journeys/Journey.h"
#include "screens/library/ToneLibraryForm.h"
#include "screens/preferences/PreferencesFrame.h"
#include "support/Time.h"
#include "support/User.h"
#include "users/people/LocalUsers.h"

#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include <gmock/gmock.h>

#include <csignal>

namespace velkora {
namespace {

/// The desktop asks the program to stop while something lies open over its window.
class StopRequest : public test::tJourney {
protected:
    /// The Jazz style of the staff, chosen in the preferences, which apply it only when they are left.
    void ChooseJazzStaff()
    {
        Window().MenuAction("MenuItem_Preferences")->trigger();
        ASSERT_TRUE(Until([&] { return dynamic_cast<tPreferencesFrame*>(Window().SlideInFrame()); }));
        dynamic_cast<tPreferencesFrame&>(*Window().SlideInFrame()).ShowPage(tPreferenceSettingID::GRPStaff);
        test::Settle();
        auto* lJazz = Window().findChild<QRadioButton*>(
            QString("RadioButton_%1_1").arg(static_cast<int>(tPreferenceSettingID::StaffJazzFont)));
        ASSERT_TRUE(lJazz);
        ASSERT_TRUE(Until([&] { return lJazz->isVisible(); }));
        Click(*lJazz, {8, lJazz->height() / 2});
        ASSERT_TRUE(lJazz->isChecked());
    }

    /// With the preferences changed, opens something over the window and raises the signal while it is open, through
    /// the program's own handler. The program cancels it, closes as on an ordinary close, and starts again with the
    /// change.
    void StopWhileOpen(int aSignal, const std::function<void()>& aOpenAndRaise)
    {
        const tStopSignals lStopSignals([this] { Window().CloseOnRequest(); });
        fSignal = aSignal;
        ChooseJazzStaff();
        aOpenAndRaise();
        EXPECT_TRUE(Until([&] { return !Window().isVisible(); })) << "the window stays open";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(LoginUser()) << "the user is logged out, as on an ordinary close";

        Restart();
        EXPECT_TRUE(LoginUser()->Preferences.GetOption(tUserSettingBoolean::usbStaffJazzStyle))
            << "the open preferences were applied, as on an ordinary close";
        EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    }

    void Raise() const { std::raise(fSignal); }

private:
    int fSignal = 0;
};

TEST_F(StopRequest, ClosesTheMusicLibraryAsCancelled)
{
    StopWhileOpen(SIGTERM, [this] {
        auto* lPoll = new QTimer(QApplication::instance());
        QObject::connect(lPoll, &QTimer::timeout, lPoll, [this, lPoll, lTicks = 0]() mutable {
            auto* lLibrary = dynamic_cast<tToneLibraryForm*>(QApplication::activeModalWidget());
            if (!lLibrary || !lLibrary->isVisible())
                return;
            if (lTicks++ == 0)
                Raise();
            else if (lTicks > 50) {
                ADD_FAILURE() << "the library stays open";
                lLibrary->reject();
            }
        });
        lPoll->start(0);
        Window().ShowMusicLibraryOnClick();
        delete lPoll;
    });
}

TEST_F(StopRequest, ClosesAnOpenMenu)
{
    StopWhileOpen(SIGHUP, [this] {
        QMenu* lFile = Window().MenuAction("Menu_File")->menu();
        lFile->popup(Window().mapToGlobal(QPoint(20, 20)));
        test::Settle();
        ASSERT_EQ(QApplication::activePopupWidget(), lFile);
        Raise();
    });
}

} // namespace
} // namespace velkora
