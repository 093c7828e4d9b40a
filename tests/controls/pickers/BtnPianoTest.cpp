/*
 * Drives the piano picker with mouse clicks and setters and reads its state back as short strings.
 * The fixture finds the visible keys among the picker's children, orders them by position and
 * clicks them by caption; the chosen tones are compared as numbers with an accidental. A counter
 * on OnChanged separates the changes that are reported from those that are not.
 */
#include "controls/pickers/BtnPiano.h"

#include "controls/buttons/Skins.h"
#include "foundation/core/Exception.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

#include <map>

namespace velkora {
namespace {

class BtnPiano : public test::tControlsTest {
protected:
    BtnPiano()
    {
        fPiano.resize(300, 96);
        fPiano.SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ExSetupMain));
        fPiano.SetRelativeTonenaming(true);
        fPiano.OnChanged = [this] { ++fChanges; };
        test::UseBackdrop(fPiano);
        test::ShowActive(fPiano);
    }

    /// The visible keys, row by row.
    std::vector<tCtrlSkinBtnBase*> Keys() const
    {
        // Sorted by y, then x, so the result does not depend on the order in which the keys were
        // created.
        std::map<std::pair<int, int>, tCtrlSkinBtnBase*> lByPlace;
        for (QObject* lChild : fPiano.children())
            if (auto* lKey = dynamic_cast<tCtrlSkinBtnBase*>(lChild); lKey && lKey->isVisible())
                lByPlace[{lKey->y(), lKey->x()}] = lKey;
        std::vector<tCtrlSkinBtnBase*> lKeys;
        for (const auto& lPlaced : lByPlace)
            lKeys.push_back(lPlaced.second);
        return lKeys;
    }

    QString Captions() const
    {
        QStringList lCaptions;
        for (const tCtrlSkinBtnBase* lKey : Keys())
            lCaptions << lKey->Text();
        return lCaptions.join(' ');
    }

    void Click(const QString& aCaption) const
    {
        // A caption that no key has clicks nothing and raises no error here.
        for (tCtrlSkinBtnBase* lKey : Keys())
            if (lKey->Text() == aCaption)
                QTest::mouseClick(lKey, Qt::LeftButton);
    }

    QString Tones() const
    {
        QStringList lTones;
        // A positive accidental is written as a flat and a negative one as a sharp: {66, -1}
        // becomes "66#".
        for (const tBasicNote& lNote : fPiano.Tones().Tones())
            lTones << QString::number(lNote.Tone) + (lNote.Accidental > 0 ? "b" : lNote.Accidental < 0 ? "#" : "");
        return lTones.join(' ');
    }

    tCtrlBtnPiano fPiano;
    int fChanges = 0;
};

TEST_F(BtnPiano, LaysOutAndNamesTheOctaveFromTheRoot)
{
    EXPECT_EQ(Captions(), "b2 b3 b5 b6 b7 1 2 3 4 5 6 7");
    fPiano.SetSharpsAndFlats(true);
    EXPECT_EQ(Captions(), "#1 #2 #4 #5 #6 1 2 3 4 5 6 7 b2 b3 b5 b6 b7");

    fPiano.SetScale(tScaleMode::scmDorian);
    EXPECT_EQ(Captions(), "#1 #3 #4 #5 #7 1 2 3 4 5 6 7 b2 b4 b5 b6 b1");
    EXPECT_EQ(Keys()[4]->geometry(), QRect(260, 0, 37, 30));
    Click("1");
    Click("b6");
    test::SavePicture(fPiano, "controls/piano-picker", 2);

    fPiano.SetAbsoluteTonename(3, true, "Dis");
    fPiano.SetAbsoluteTonename(3, false, "Es");
    fPiano.SetRelativeTonenaming(false);
    // The keys without a name give empty captions, whose joining spaces simplified() removes.
    EXPECT_EQ(Captions().simplified(), "Dis Es");
    test::ExpectReport("tCtrlBtnPiano.SetAbsoluteTonename");
    EXPECT_THROW(fPiano.SetAbsoluteTonename(12, true, "C"), tAssertionFailed);
}

TEST_F(BtnPiano, AKeyHasOneSpellingAtATime)
{
    fPiano.SetSharpsAndFlats(true);
    Click("b3");
    Click("1");
    EXPECT_EQ(Tones(), "60 63b");
    // The first click on #2 respells 63, which b3 had chosen; the second, now on the chosen
    // spelling, removes the tone.
    Click("#2");
    EXPECT_EQ(Tones(), "60 63#");
    Click("#2");
    EXPECT_EQ(Tones(), "60");
    EXPECT_EQ(fChanges, 4);
}

TEST_F(BtnPiano, TonesAndTheirSpellingSurviveAChangeOfMode)
{
    fPiano.SetSharpsAndFlats(true);
    fPiano.SetTones(tChordDefinitionBase({{60, 0}, {66, -1}, {70, 1}}));
    EXPECT_EQ(fChanges, 0);

    fPiano.SetScale(tScaleMode::scmMinor);
    // 70 stays while 60 and 66 move up an octave to 72 and 78, each keeping its spelling.
    EXPECT_EQ(Tones(), "70b 72 78#");
    EXPECT_TRUE(fPiano.GetButtonChecked(3));
    EXPECT_EQ(fChanges, 1);
}

} // namespace
} // namespace velkora
