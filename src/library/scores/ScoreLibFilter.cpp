/*
 * Decides whether a library score passes a search: a criterion left open lets any score through,
 * and the score must meet all the others.
 */
#include "library/scores/ScoreLibFilter.h"

#include "foundation/texts/Texts.h"
#include "library/TextIds.h"
#include "library/scores/LibScore.h"

namespace velkora {
namespace {

bool AsksForAll(const QString& aChoice)
{
    return aChoice.isEmpty() || aChoice == Text(text::FilterAll);
}

} // namespace

bool tScoreLibFilter::ScoreMatchFilter(const tLibScore& aScore) const
{
    using enum tScoreFilterChordOption;
    // For sfcNo the comparison with sfcYes gives false, which just the scores without chords
    // match.
    return (AsksForAll(Category) || aScore.Category() == Category)
           && (AsksForAll(Composer) || aScore.Composer().contains(Composer, Qt::CaseInsensitive))
           && (VoiceCount <= 0 || aScore.VoiceCount() == VoiceCount)
           && (Chords == sfcAll || aScore.Chords() == (Chords == sfcYes))
           && (Title.isEmpty() || aScore.Title().contains(Title, Qt::CaseInsensitive));
}

} // namespace velkora
