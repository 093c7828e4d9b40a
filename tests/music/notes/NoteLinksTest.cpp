/*
 * Ties, slurs and imported links between notes are tested here together with the note lists that
 * hold the notes. The fixture ties three notes into a chain, and the tests then walk it, close it
 * into a circle, break it from one side or destroy a member. A link has a side in both notes, so
 * most checks look at the partner as well as at the changed note. The list tests show when
 * removing a note also cuts its ties.
 */
#include "music/notes/Note.h"
#include "music/notes/NoteList.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

using enum tNoteLinkType;
using enum tNoteLinkMode;
using enum tNotationPlacement;

/// Three notes, tied one to the next.
struct NoteLinks : testing::Test {
    NoteLinks()
    {
        // Setting one side also sets the partner's, so these two calls give the outer notes one
        // link and the middle note two.
        fB->NoteLinks().SetTiedNotePrev(fA);
        fB->NoteLinks().SetTiedNoteNext(fC);
    }

    tNotePtr fA = tNote::Create();
    tNotePtr fB = tNote::Create();
    tNotePtr fC = tNote::Create();
};

TEST_F(NoteLinks, AChainIsFoundFromAnyOfItsNotes)
{
    for (const tNotePtr& lNote : {fA, fB, fC}) {
        EXPECT_EQ(lNote->NoteLinks().GetLinkedNoteArray(nltTie), (std::vector{fA, fB, fC}));
        EXPECT_TRUE(lNote->NoteLinks().GetLinkedNoteArray(nltSlur).empty());
    }
    EXPECT_EQ(fC->NoteLinks().GetFirstNoteInSeries(nltTie).Steps, 2);
    EXPECT_EQ(fB->NoteLinks().GetLastNoteInSeries(nltTie).Note, fC);
}

TEST_F(NoteLinks, ACircleOfLinksEnds)
{
    // With the last note leading back to the first, the walk has no natural end and must stop at a
    // note it has already seen.
    fC->NoteLinks().SetTiedNoteNext(fA);
    EXPECT_EQ(fB->NoteLinks().GetLinkedNoteArray(nltTie).size(), 3U);
}

TEST_F(NoteLinks, ADyingNoteTakesItsPartnersLinksWithIt)
{
    // The fixture holds the last reference, so this destroys the note while both neighbours still
    // link to it.
    fB.reset();
    EXPECT_EQ(fA->NoteLinks().Count(), 0);
    EXPECT_EQ(fC->NoteLinks().Count(), 0);
}

TEST_F(NoteLinks, AOneSidedLinkReadsAsNoneOnceThePartnerIsGone)
{
    // These two calls clear the outer notes' sides and leave the middle note's, as the assertions
    // confirm. The outer notes then die with no link that leads back to the middle one.
    fA->NoteLinks().SetTiedNoteNext(nullptr);
    fC->NoteLinks().ClearLinks(nltTie);
    ASSERT_EQ(fB->NoteLinks().TiedPrevNote(), fA);
    ASSERT_EQ(fB->NoteLinks().TiedNextNote(), fC);

    fA.reset();
    fC.reset();

    EXPECT_FALSE(fB->IsTied());
    // Clearing and destroying must both cope with partners that no longer exist.
    fB->ClearTied(true);
    fB.reset();
}

TEST_F(NoteLinks, RetyingReleasesTheFormerPartner)
{
    // The last note leaves the middle one for the first, so the middle note loses its forward tie
    // but keeps its backward one.
    fC->NoteLinks().SetTiedNotePrev(fA);
    EXPECT_EQ(fA->NoteLinks().TiedNextNote(), fC);
    EXPECT_EQ(fB->NoteLinks().TiedNextNote(), nullptr);

    // The middle note still names the first, but must not undo the tie that has replaced its own.
    fB->ClearTied(false);
    EXPECT_EQ(fA->NoteLinks().TiedNextNote(), fC);

    fC->ClearTied(false);
    EXPECT_FALSE(fA->IsTied());
    EXPECT_EQ(fC->NoteLinks().GetTiedNotePrevIndex(), tNoteLink::cNoLink);
}

TEST_F(NoteLinks, OfTwoTiesForwardTheLaterOneStays)
{
    fA->NoteLinks().CreateAddItem(nltTie, nlmStart, fC, npNone);
    // The duplicate is reported when the forward tie is looked up, not when it is added.
    test::ExpectReport("duplicate found");
    EXPECT_EQ(fA->NoteLinks().TiedNext(false)->Note(), fC);
    EXPECT_EQ(fA->NoteLinks().Count(), 1);
}

TEST_F(NoteLinks, AnImportedLinkThatArrivesTwiceIsReused)
{
    tNoteLinkList& lLinks = fC->NoteLinks();
    lLinks.CreateAddItemImportMusicXml(nltSlur, nlmStart, 1, npAbove);
    test::ExpectReport("already assigned");
    lLinks.CreateAddItemImportMusicXml(nltSlur, nlmStart, 2, npBelow);
    // A mode of nlmNone counts the slur although its own mode is nlmStart.
    EXPECT_EQ(lLinks.CountTypes({nltSlur}, nlmNone), 1);
    EXPECT_EQ(lLinks.Find(nltSlur, nlmStart)->ImportMusicXmlNumber(), 2);
}

/// Opens the raw operations, and writes down each notification with the count at that moment.
struct tWatchedList : tNoteList {
    using tNoteList::Delete;
    using tNoteList::ExtractAt;
    using tNoteList::SortRange;
    using tNoteList::tNoteList;

    void Notify(const tNotePtr&, tListNotification aAction) override
    {
        // The action's ordinal picks the sign: + for added, ^ for extracted, - for deleted. The
        // count is already the new one, so the first addition logs +1.
        Log += "+^-"[Ordinal(aAction)] + std::to_string(Count());
    }

    std::string Log;
};

TEST_F(NoteLinks, OnlyAnOwningListUnlinksWhatItDeletes)
{
    tWatchedList lOwning;
    tNoteList lBorrowing(false);
    for (const tNotePtr& lNote : {fA, fB, fC}) {
        lOwning.Add(lNote);
        lBorrowing.Add(lNote);
    }

    // Neither clearing a borrowing list nor extracting from an owning one cuts a tie. The fixture
    // keeps all three notes alive, so a cut seen below comes from the list and not from a
    // destructor.
    lBorrowing.Clear();
    lOwning.ExtractAt(0);
    EXPECT_TRUE(fB->IsTiedBackward());

    // After the extraction index 1 is the last note.
    lOwning.Delete(1);
    EXPECT_EQ(fB->NoteLinks().TiedNextNote(), nullptr);

    lOwning.Clear();
    EXPECT_FALSE(fA->IsTied());
    EXPECT_EQ(lOwning.Log, "+1+2+3^2-1-0");
    EXPECT_ANY_THROW(lOwning[0]);
}

TEST(NoteList, SortsARangeStablyAndAssignsCopies)
{
    tWatchedList lList;
    // The string number records the order of arrival, which tells the two notes of tone 64 apart
    // after sorting.
    for (const int lTone : {70, 64, 60, 64})
        lList.Add(tNote::Create(lTone, cNoAccidental, lList.Count()));
    const auto lByTone = [](const tNote& aLeft, const tNote& aRight) { return aLeft.Tone() < aRight.Tone(); };
    // The upper bound 99 is cut to the end of the list. The result tells whether the order
    // changed, so sorting again gives false.
    EXPECT_TRUE(lList.SortRange(1, 99, lByTone));
    EXPECT_FALSE(lList.SortRange(1, 3, lByTone));

    tNoteList lCopy;
    lCopy.Assign(lList);
    std::vector<int> lStrings;
    for (const tNotePtr& lNote : lCopy)
        lStrings.push_back(lNote->OnString());
    // Index 0 lies outside the range and stays, then 60 comes first and the two 64s keep their
    // order.
    EXPECT_EQ(lStrings, (std::vector{0, 2, 1, 3}));
    EXPECT_NE(lCopy.First(), lList.First());

    lCopy.Assign(lList, tVoiceAssignMethod::vamPropertiesOnly);
    EXPECT_TRUE(lCopy.IsEmpty());
}

} // namespace
} // namespace velkora
