/*
 * Checks the circle of fifths by clicking at offsets from its centre and reading back which keys
 * from -6 to 6 are checked. Painted pictures are compared to see the effect of hovering, leaving
 * and disabling. A counter on OnChanged tells the user's clicks from calls to the setter.
 */
#include "controls/pickers/CircleOfFifths.h"

#include "support/Files.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

class CircleOfFifths : public test::tControlsTest {
protected:
    CircleOfFifths()
    {
        fCircle.resize(400, 300);
        fCircle.OnChanged = [this] { ++fChanges; };
    }

    std::vector<int> CheckedKeys() const
    {
        std::vector<int> lKeys;
        // Thirteen keys share twelve sectors: -6 and 6 lie together at the bottom.
        for (int lKey = -6; lKey <= 6; ++lKey)
            if (fCircle.GetKeySignatures(lKey))
                lKeys.push_back(lKey);
        return lKeys;
    }

    // The middle of the 400 by 300 widget; it must follow the size set in the constructor.
    static constexpr QPoint cCenter{200, 150};
    tCtrlCircleOfFifths fCircle;
    int fChanges = 0;
};

TEST_F(CircleOfFifths, AClickTogglesTheKeyOfItsSector)
{
    // Each sector spans 30 degrees around its key: (-20, -100) is about 11 degrees left of the top
    // and still key 0, while (-50, -87) is 30 degrees left and gives -1. Distances of 10 and 160
    // fall inside and outside the ring.
    const struct {
        QPoint FromCenter;
        std::vector<int> Keys;
    } cCases[] = {{{0, -100}, {0}},    {{-20, -100}, {0}}, {{100, 0}, {3}}, {{-50, -87}, {-1}},
                  {{0, 100}, {-6, 6}}, {{10, 0}, {}},      {{160, 0}, {}}};
    for (const auto& lCase : cCases) {
        QTest::mouseClick(&fCircle, Qt::LeftButton, {}, cCenter + lCase.FromCenter);
        EXPECT_EQ(CheckedKeys(), lCase.Keys) << lCase.FromCenter.x() << ", " << lCase.FromCenter.y();
        // The second click undoes the first, so every case starts with nothing checked.
        QTest::mouseClick(&fCircle, Qt::LeftButton, {}, cCenter + lCase.FromCenter);
    }
    // Five of the seven places hit a sector, at two clicks each; the bottom one changes two keys
    // but reports once a click.
    EXPECT_EQ(fChanges, 10);
}

TEST_F(CircleOfFifths, NeitherTheSetterNorADragToAnotherSectorReportsAChange)
{
    fCircle.SetKeySignatures(-3, true);
    QTest::mousePress(&fCircle, Qt::LeftButton, {}, cCenter + QPoint(0, -100));
    QTest::mouseRelease(&fCircle, Qt::LeftButton, {}, cCenter + QPoint(100, 0));
    EXPECT_THAT(CheckedKeys(), ElementsAre(-3));
    EXPECT_EQ(fCircle.GetKeySignatureTextMajor(-3), "Eb");
    EXPECT_EQ(fChanges, 0);
}

TEST_F(CircleOfFifths, DropsItsHoverWhenThePointerLeaves)
{
    test::UseBackdrop(fCircle);
    for (const int lKey : {-1, 0, 1, 2})
        fCircle.SetKeySignatures(lKey, true);
    const QImage lPlain = test::Painted(fCircle);
    test::MovePointer(fCircle, cCenter + QPoint(100, 0));
    EXPECT_NE(test::Painted(fCircle), lPlain);
    test::SavePicture(fCircle, "controls/circle-of-fifths", 2);

    QEvent lLeave(QEvent::Leave);
    QCoreApplication::sendEvent(&fCircle, &lLeave);
    EXPECT_EQ(test::Painted(fCircle), lPlain);
}

TEST_F(CircleOfFifths, ADisabledCircleIsDimmedAndStillShowsItsKeys)
{
    const auto lLightness = [](const QImage& aImage) {
        // A sum serves as well as a mean, as the two pictures compared have the same size.
        double lSum = 0;
        for (int lY = 0; lY < aImage.height(); ++lY)
            for (int lX = 0; lX < aImage.width(); ++lX)
                lSum += QColor(aImage.pixel(lX, lY)).lightnessF();
        return lSum;
    };
    test::UseBackdrop(fCircle);
    fCircle.setEnabled(false);
    const QImage lNoneChecked = test::Painted(fCircle);
    for (const int lKey : {-1, 0, 1, 2})
        fCircle.SetKeySignatures(lKey, true);
    const QImage lDisabled = test::Painted(fCircle);
    test::SavePicture(fCircle, "controls/circle-of-fifths-disabled", 2);
    fCircle.setEnabled(true);

    EXPECT_NE(lDisabled, lNoneChecked);
    EXPECT_LT(lLightness(lDisabled), lLightness(test::Painted(fCircle)));
}

} // namespace
} // namespace velkora
