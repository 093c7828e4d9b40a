/*
 * Searches, sorts and stores a list of shared scores. The lookups are linear and run through one
 * helper that turns "not found" into null. In a stream the list is a count followed by that many
 * score records, which the scores read and write themselves.
 */
#include "library/scores/ScoreList.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Ranges.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "library/TextIds.h"

#include <QCollator>

namespace velkora {
namespace {

tLibScorePtr FirstWhere(const auto& aScores, const auto& aCondition)
{
    const auto lFound = std::find_if(aScores.begin(), aScores.end(), aCondition);
    return lFound == aScores.end() ? nullptr : *lFound;
}

/// The "C" locale of a bare session would sort every capital before every small letter.
QCollator TitleCollator()
{
    QCollator lCollator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    lCollator.setCaseSensitivity(Qt::CaseInsensitive);
    return lCollator;
}

} // namespace

tLibScorePtr tScoreList::GetByRowId(std::int64_t aRowId) const
{
    return FirstWhere(*this, [=](const tLibScorePtr& aScore) { return aScore->RowId() == aRowId; });
}

tLibScorePtr tScoreList::GetByUniqueId(tScoreID aID) const
{
    return FirstWhere(*this, [=](const tLibScorePtr& aScore) { return aScore->CompareID(aID); });
}

tLibScorePtr tScoreList::GetByBlobHashId(tScoreID aID) const
{
    // The upper 32 bits of an id are the hash, so 0x0000ABCD00000001 looks for 0xABCD. Searching
    // from the back finds the last match.
    return FirstWhere(Reversed(*this), [=](const tLibScorePtr& aScore) { return aScore->BlobHash() == aID >> 32; });
}

QStringList tScoreList::GetCategoryList() const
{
    QStringList lCategories;
    for (const tLibScorePtr& lScore : *this)
        if (!lCategories.contains(lScore->Category(), Qt::CaseInsensitive))
            lCategories += lScore->Category();
    return lCategories;
}

tScoreIDList tScoreList::GetUniqueIdList() const
{
    tScoreIDList lIDs;
    for (const tLibScorePtr& lScore : *this)
        if (lScore->BarCount() > 0)
            lIDs.push_back(lScore->UniqueId());
    // What the loop skipped is the difference of the two counts, so 10 scores and 8 ids report 2.
    if (const int lLeftOut = CountOf(*this) - CountOf(lIDs); lLeftOut > 0)
        OSShowMessage(omtGeneral, CountedText(lLeftOut, text::OneEmptyScoreLeftOut, text::EmptyScoresLeftOut));
    return lIDs;
}

void tScoreList::Sort(tScoreSortMode aMode)
{
    // Both sorts are stable, so scores with equal titles keep their present order.
    if (aMode == tScoreSortMode::ssmTitle)
        std::ranges::stable_sort(*this, TitleCollator(), &tLibScore::Title);
    else
        std::ranges::stable_sort(*this, {}, &tLibScore::UniqueId);
}

bool tScoreList::LoadFromStream(tStream& aStream)
{
    std::uint32_t lCount = 0;
    if (!OSStreamRead(aStream, lCount))
        return false;
    for (; lCount > 0; --lCount) {
        // Each record gets a fresh object to fill, which joins the list after it has been read
        // completely.
        auto lScore = std::make_shared<tLibScore>(tScoreHeader(), QByteArray());
        if (!lScore->ReadFromStream(aStream))
            return false;
        push_back(std::move(lScore));
    }
    return true;
}

int tScoreList::SaveToStream(tStream& aStream, tVoiceListVersion aVersion) const
{
    // The count goes first, because LoadFromStream needs it to know where the list ends.
    int lSize = OSStreamWriteAs<std::uint32_t>(aStream, size());
    for (const tLibScorePtr& lScore : *this)
        lSize += lScore->WriteToStream(aStream, aVersion);
    return lSize;
}

} // namespace velkora
