/*
 * Draws numbers from one generator that all callers share, with a lock around each use; a seed
 * fixes the sequence, not which thread gets which number.
 */
#include "foundation/core/Random.h"

#include <QRandomGenerator>

#include <mutex>

namespace velkora {

namespace {

std::mutex gGeneratorLock;

/// The standard library's distributions differ between platforms; Qt's do not.
QRandomGenerator& Generator()
{
    static QRandomGenerator lGenerator;
    return lGenerator;
}

} // namespace

void SeedRandom(std::uint32_t aSeed)
{
    const std::scoped_lock lLock(gGeneratorLock);
    Generator().seed(aSeed);
}

void Randomize()
{
    SeedRandom(QRandomGenerator::system()->generate());
}

int Random(int aCount)
{
    const std::scoped_lock lLock(gGeneratorLock);
    return aCount < 1 ? 0 : Generator().bounded(aCount);
}

int RandomBetween(int aMin, int aMax)
{
    // For 3 and 5 this draws 0..2 and adds 3; crossed bounds give the minimum.
    return aMin + Random(aMax - aMin + 1);
}

double RandomFraction()
{
    const std::scoped_lock lLock(gGeneratorLock);
    return Generator().generateDouble();
}

} // namespace velkora
