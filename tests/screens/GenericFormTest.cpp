/*
 * Runs a modal form around a frame owned by the test and checks the frame's size, the title and
 * the answer. ShowFrameModal returns only once the form is closed, so the checks and the closing
 * click are queued beforehand and run inside it.
 */
#include "screens/generic/GenericForm.h"
#include "foundation/time/Deferred.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"

#include <QApplication>
#include <QPushButton>

namespace velkora {
namespace {

class GenericForm : public test::tScreensTest {};

TEST_F(GenericForm, TakesTheFrameSizeAndAnswersTrueOnlyForOk)
{
    QWidget lFrame;
    lFrame.resize(300, 200);
    const auto lAnswer = [&](const std::function<void(tGenericForm&)>& aClose) {
        RunQueued(tOwner::Program(), [&] {
            auto* lForm = dynamic_cast<tGenericForm*>(QApplication::activeModalWidget());
            ASSERT_NE(lForm, nullptr);
            EXPECT_EQ(lForm->windowTitle(), "Pick one");
            EXPECT_EQ(lFrame.size(), QSize(300, 200)) << "the frame keeps its size";
            EXPECT_EQ(lForm->width(), 300);
            EXPECT_EQ(lForm->OkButton().text(), "OK");
            aClose(*lForm);
        });
        return tGenericForm::ShowFrameModal(lFrame, "Pick one", true);
    };
    EXPECT_TRUE(lAnswer([](tGenericForm& aForm) { aForm.OkButton().click(); }));
    // The form has let go of the frame: it lives on the stack and is shown three times, so no
    // parent may be left to delete it.
    EXPECT_EQ(lFrame.parent(), nullptr);
    EXPECT_FALSE(lAnswer([](tGenericForm& aForm) { aForm.CancelButton().click(); }));
    EXPECT_FALSE(lAnswer([](tGenericForm& aForm) { aForm.close(); }));
}

} // namespace
} // namespace velkora
