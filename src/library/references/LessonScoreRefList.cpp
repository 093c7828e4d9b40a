/*
 * Keeps an ordered list of score references and carries out what concerns several of them:
 * editing, attaching scores, comparing and streaming. The references are shared pointers, so one
 * handed out lives on after its removal from the list. Those that the list makes itself take on
 * its configuration, while Add takes a reference as it is. The same score may be named more than
 * once, which is why counting scores differs from counting references.
 */
#include "library/references/LessonScoreRefList.h"

#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "library/TextIds.h"
#include "library/scores/ScoreLibraryBase.h"

namespace velkora {

tLessonScoreRefList::tLessonScoreRefList(tScoreRefConfigSet aConfig)
    : fScoreRefConfig(aConfig)
{
}

tLessonScoreReferencePtr tLessonScoreRefList::CreateScoreRef() const
{
    return std::make_shared<tLessonScoreReference>(fScoreRefConfig);
}

tLessonScoreReferencePtr tLessonScoreRefList::CreateCopy(const tLessonScoreReference& aSource) const
{
    tLessonScoreReferencePtr lCopy = CreateScoreRef();
    lCopy->Assign(aSource);
    return lCopy;
}

// The copies are complete before the old references go, so an exception on the way leaves the list
// as it was, and a list can be assigned to itself.
void tLessonScoreRefList::Assign(const tLessonScoreRefList& aSource)
{
    std::vector<tLessonScoreReferencePtr> lCopies;
    for (const auto& lReference : aSource)
        lCopies.push_back(CreateCopy(*lReference));
    fItems = std::move(lCopies);
}

// Compares pairwise, so order and number count; the configurations of the lists do not.
bool tLessonScoreRefList::IsEqual(const tLessonScoreRefList& aOther) const
{
    return std::ranges::equal(fItems, aOther.fItems,
                              [](const auto& aOwn, const auto& aTheirs) { return aOwn->IsEqual(*aTheirs); });
}

// Where several references name the score, the first is the answer.
tLessonScoreReferencePtr tLessonScoreRefList::ItemsByUniqueID(tScoreID aID) const
{
    const auto lFound = std::ranges::find(fItems, aID, &tLessonScoreReference::ScoreID);
    return lFound == fItems.end() ? nullptr : *lFound;
}

void tLessonScoreRefList::AddScoresFromList(const tScoreList& aScores)
{
    for (const tLibScorePtr& lScore : aScores)
        Add(tLessonScoreReference::CreateFromScore(lScore, fScoreRefConfig));
}

bool tLessonScoreRefList::CheckMove(int aIndex, int aOffset)
{
    if (!IsValidIndex(fItems, aIndex) || !IsValidIndex(fItems, aIndex + aOffset))
        return false;
    // The target index holds after the removal: moving item 0 of A B C D by 2 first leaves B C D,
    // then inserts at 2, which gives B C A D.
    InsertAt(fItems, aIndex + aOffset, TakeAt(fItems, aIndex));
    return true;
}

tLessonScoreReferencePtr tLessonScoreRefList::CloneItem(int aIndex)
{
    if (!IsValidIndex(fItems, aIndex))
        return nullptr;
    InsertAt(fItems, aIndex + 1, CreateCopy(*fItems[aIndex]));
    return fItems[aIndex + 1];
}

// The whole stays where it is and its parts follow in order. Bars 0 to 9 in parts of 4 give 0-3,
// 4-7 and 8-9, so the answer is 3. A full-score reference without a score has -1 as last bar and
// yields no parts.
int tLessonScoreRefList::SplitInBars(int aIndex, int aBarsPerPart)
{
    const tLessonScoreReferencePtr lWhole = Item(aIndex);
    const int lBarsInScore = lWhole->Score() ? lWhole->Score()->BarCount() : 0;
    const int lFirstBar = std::max(lWhole->PositionStart().BarNum(), 0);
    const int lLastBar = lWhole->IsFullScore() ? lBarsInScore - 1 : lWhole->PositionEnd().BarNum();

    int lParts = 0;
    // The test of aBarsPerPart belongs in the condition, as a step of zero would never reach the
    // last bar.
    for (int lBar = lFirstBar; aBarsPerPart > 0 && lBar <= lLastBar; lBar += aBarsPerPart) {
        const tLessonScoreReferencePtr lPart = CreateCopy(*lWhole);
        lPart->RestrictToBars(lBar, std::min(lBar + aBarsPerPart - 1, lLastBar));
        InsertAt(fItems, aIndex + ++lParts, lPart);
    }
    return lParts;
}

void tLessonScoreRefList::GetScoreIDs(tScoreIDList& aIDs) const
{
    for (const auto& lReference : fItems)
        if (!IsIn(aIDs, lReference->ScoreID()))
            aIDs.push_back(lReference->ScoreID());
}

int tLessonScoreRefList::CountScores() const
{
    tScoreIDList lIDs;
    GetScoreIDs(lIDs);
    return CountOf(lIDs);
}

bool tLessonScoreRefList::PopulateScores(const tScoreLibraryBase& aLibrary)
{
    // ReplaceScore also overwrites the id when the library has no such score, so the old id is
    // lost here; the reference is dropped just below.
    for (const auto& lReference : fItems)
        lReference->ReplaceScore(aLibrary.GetScoreByUniqueID(lReference->ScoreID()), true);

    const auto lMissing = std::erase_if(fItems, [](const auto& aReference) { return !aReference->Score(); });
    if (lMissing > 0)
        OSShowMessage(omtGeneral, CountedText(lMissing, text::OneScoreMissing, text::ScoresMissing));
    return lMissing == 0;
}

void tLessonScoreRefList::ReplaceScores(const tScoreList& aScores)
{
    for (const auto& lReference : fItems)
        if (lReference->Score())
            lReference->SetScore(aScores.GetByUniqueId(lReference->ScoreID()));
}

int tLessonScoreRefList::UpdateScore(tScoreID aID, bool aRemove, const tLibScorePtr& aNewScore)
{
    const auto lNamesIt = [=](const tLessonScoreReferencePtr& aReference) { return aReference->ScoreID() == aID; };
    // Removal comes before the check, since it needs no new score.
    if (aRemove)
        return static_cast<int>(std::erase_if(fItems, lNamesIt));
    if (!Check(aNewScore, "_WARNINTERNAL_tLessonScoreRefList.UpdateScore: aNewScore not assigned"))
        return 0;

    int lCount = 0;
    for (const auto& lReference : fItems) {
        if (!lNamesIt(lReference))
            continue;
        // The score must be set first, because UpdateFromScore takes the id and checks the
        // evaluated voice against the attached score.
        lReference->SetScore(aNewScore);
        lReference->UpdateFromScore();
        ++lCount;
    }
    return lCount;
}

int tLessonScoreRefList::GetFixedTempo() const
{
    // Looks for two neighbours whose tempos differ; if there are none, all are equal. Tempos 90,
    // 90, 120 give -1, as does an empty list. A reference without a score takes part with its
    // default tempo.
    const auto lChange = std::ranges::adjacent_find(fItems, std::not_equal_to(), &tLessonScoreReference::Tempo);
    return !IsEmpty() && lChange == fItems.end() ? fItems.front()->Tempo() : -1;
}

bool tLessonScoreRefList::GetIsSingleKey() const
{
    const auto lDiffer = [](const tLibScorePtr& aOne, const tLibScorePtr& aNext) {
        return !aOne || !aNext || aOne->Key() != aNext->Key() || aOne->ScaleMode() != aNext->ScaleMode();
    };
    // Only pairs are compared, so an empty list or a single reference answers true, even without a
    // score.
    return std::ranges::adjacent_find(fItems, lDiffer, &tLessonScoreReference::Score) == fItems.end();
}

bool tLessonScoreRefList::LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    // The old references go before anything is read. After a failure the list holds those that
    // were read completely.
    Clear();
    std::uint32_t lCount = 0;
    if (!OSStreamRead(aStream, lCount))
        return false;
    for (; lCount > 0; --lCount) {
        tLessonScoreReferencePtr lReference = CreateScoreRef();
        if (!lReference->LoadFromStream(aStream, aLessonVersion))
            return false;
        Add(std::move(lReference));
    }
    return true;
}

int tLessonScoreRefList::SaveToStream(tStream& aStream, tLessonVersion aLessonVersion) const
{
    // The count goes first, as 32 bits, because LoadFromStream reads it to know how many
    // references follow.
    int lSize = OSStreamWriteAs<std::uint32_t>(aStream, Count());
    for (const auto& lReference : fItems)
        lSize += lReference->SaveToStream(aStream, aLessonVersion);
    return lSize;
}

} // namespace velkora
