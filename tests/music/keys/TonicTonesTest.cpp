/*
 * Checks the notes that establish a key before an exercise: which ones each tonic type yields, how
 * they fill whole bars, and which are visible or highlighted at a beat. Play sets the type and
 * lets the key build its list for a metre and a first bar; ShowTonicTones then marks notes by bar
 * and beat, and Names reads the result back. A change of scale ends the playback and leaves a
 * plain tonic chord.
 */
#include "foundation/core/Format.h"
#include "music/keys/Key.h"
#include "music/keys/PredefinedTones.h"
#include "music/metre/TimeSignature.h"
#include "music/notes/Note.h"
#include "support/music/Naming.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tNoteOption;
using enum tTimeSignatureIndex;
using enum tTonicType;

class TonicTones : public testing::Test {
protected:
    TonicTones() { fKey.SetScaleRootMidiTone(60); }

    /// Answers the bar after the tonic.
    int Play(tTonicType aType, const tTimeSignature& aMetre = tTimeSignature(ts4_4), int aBarNum = 0)
    {
        fKey.SetTonicType(aType);
        // The key moves the bar number on past the notes it has built. The parameter is a copy, so
        // the new value reaches the caller only through the return.
        fKey.UpdateTonicTonesPlayed(aMetre, aBarNum);
        return aBarNum;
    }

    /// Of all notes, or of those that have the option.
    static QString Names(const tNoteList& aNotes, std::optional<tNoteOption> aOption = {})
    {
        QStringList lNames;
        for (const tNotePtr& lNote : aNotes)
            if (!aOption || lNote->GetOption(*aOption))
                lNames.append(gTonesNaming->GetStdToneName(lNote->Tone(), lNote->AbsoluteAccidental().Value()));
        return lNames.join(' ');
    }

    test::tScopedTonesNaming fNaming;
    tKey fKey;
};

TEST_F(TonicTones, EachTypeHasItsNotesInTheKey)
{
    fKey.SetScale(tScaleMode::scmMinor);
    fKey.AdjustKeyToRoot(0);
    const struct {
        tTonicType Type;
        const char* Names;
    } cCases[] = {{tncRootTones, "C C"},
                  {tncCadence, "C Eb G C F F Ab C G D F B C Eb G C"},
                  {tncChord, "C Eb G C"},
                  {tncAscDesc, "C D Eb F G F Eb D C"},
                  {tncAscendingChord, "C Eb G C"},
                  {tncScale, "C D Eb F G Ab Bb C"},
                  {tncNone, ""}};
    for (const auto& lCase : cCases) {
        Play(lCase.Type);
        EXPECT_EQ(Names(fKey.TonicTonesPlayed()), lCase.Names);
    }
}

TEST_F(TonicTones, EndOnABarLineInEveryMetre)
{
    for (const tTimeSignatureIndex lIndex : EnumRange(ts2_2, tsNoTime)) {
        for (const tTonicType lType : EnumRange(tncRootTones, tncScale)) {
            SCOPED_TRACE(OSFormat("type %d in %s", lType, tTimeSignature::ToStr(lIndex)).toStdString());
            tTimeSignature lMetre(lIndex);
            lMetre.SetNoTimeTempoIsDouble(true);
            const int lNextBar = Play(lType, lMetre, 2);

            // Playing starts at bar 2, so in 4/4 the first note is due at 2 * 6720 = 13440.
            int lEnd = 2 * lMetre.BarLength();
            for (const tNotePtr& lNote : fKey.TonicTonesPlayed()) {
                const int lStart = lNote->Position().AbsolutePosition(lMetre.BarLength());
                // Chord tones share a start and so lie before the end of the one before them; only
                // a start after that end is a gap.
                EXPECT_LE(lStart, lEnd) << "a gap";
                lEnd = lStart + lNote->PlayedLength();
            }
            EXPECT_GT(lNextBar, 2);
            EXPECT_EQ(lEnd, lNextBar * lMetre.BarLength());
        }
    }
}

TEST_F(TonicTones, TheHighlightFollowsTheBeat)
{
    const struct {
        tTonicType Type;
        int Bar, Beat;
        const char *Selected, *Visible;
    } cCases[] = {{tncCadence, 0, 2, "C E G C", "C E G C"},      {tncCadence, 0, 3, "F F A C", "F F A C"},
                  {tncAscendingChord, 0, 3, "C E G", "C E G C"}, {tncAscDesc, 0, 2, "D", "C D E F G F E C"},
                  {tncAscDesc, 1, 4, "D", "C D E F G F E D C"},  {tncRootTones, 1, 1, "", "C C"}};
    for (const auto& lCase : cCases) {
        Play(lCase.Type);
        // Moves the notes already built to bar 3, which is why the bar asked for below is offset
        // by 3.
        fKey.UpdateTonicTonesPlayedBarNum(3);
        fKey.ShowTonicTones(true, lCase.Bar + 3, 6720, lCase.Beat, 4);
        EXPECT_EQ(Names(fKey.TonicTones(), opSelected), lCase.Selected);
        EXPECT_EQ(Names(fKey.TonicTones(), opVisible), lCase.Visible);
    }
}

TEST_F(TonicTones, TheShownChordFollowsTheKeyAndReplacesAStalePlayback)
{
    Play(tncCadence);
    fKey.ShowTonicTones(true, 0, 6720, 1, 4);
    EXPECT_TRUE(fKey.IsPlayingTonicTones());

    // The new scale makes the cadence out of date, so playback ends and the shown chord moves to
    // D. Its top tone is 74, which widens the range from 65.
    fKey.SetScale(tScaleMode::scmDorian);
    EXPECT_FALSE(fKey.IsPlayingTonicTones());
    EXPECT_EQ(Names(fKey.TonicTones(), opVisible), "D F A D");
    EXPECT_EQ(fKey.ExtendToneRangeWithTonicTones({55, 65}), (tPitchRangeFileV6{55, 74}));

    fKey.Reset();
    EXPECT_EQ(Names(fKey.TonicTonesShown()) + Names(fKey.TonicTonesPlayed()), "");
}

TEST_F(TonicTones, AnAssignedKeyPlaysItsNewScale)
{
    // Starts from another scale, so that tones left over from before the assignment would show up.
    fKey.SetScale(tScaleMode::scmMajor);
    tKey lOther(1);
    lOther.SetScale(tScaleMode::scmMinor);
    lOther.SetScaleRootMidiTone(64);
    fKey.Assign(lOther);
    Play(tncScale);
    EXPECT_EQ(Names(fKey.TonicTonesPlayed()), "E F# G A B C D E");
}

TEST_F(TonicTones, AScaleWithGapsSkipsLetters)
{
    constexpr int cMajorPentatonic = 11;
    // Replaces the tones of the scale in place. F and B have no tone here, so the letters must not
    // simply count up.
    fKey.ScaleTones().SetAsChordDefinitionStatic(PredefinedTones().Scales[cMajorPentatonic]);
    Play(tncScale);
    EXPECT_EQ(Names(fKey.TonicTonesPlayed()), "C D E G A C");
}

} // namespace
} // namespace velkora
