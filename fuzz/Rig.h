#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

/// The engine's entry point, which each target defines. Before the first input the rig has made a home folder of its
/// own, an application object without a display, the foundation with the English texts, settings and assets, a
/// seeded random generator, a clock that stands at the same moment in every run and moves only when a reader pauses,
/// and hashing without a seed of its own. Each target gets whatever else its reader needs on its first input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize);

namespace velkora::fuzz {

/// Each target writes a few valid inputs into the folder, with the program's own writers. The rig calls it instead of
/// fuzzing when the target runs with "--seeds=FOLDER".
void WriteSeeds(const QString& aFolder);

/// Writes one seed into the folder.
void WriteSeed(const QString& aFolder, const QString& aName, const QByteArray& aBytes);

/// The input as bytes, copied so that readers may keep it.
inline QByteArray Bytes(const std::uint8_t* aData, std::size_t aSize)
{
    return QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
}

/// Runs what the input queued for the event loop, as the program's loop would between two events, and answers the
/// engine's 0. Every target ends its input with it.
int Finish();

/// A scratch folder inside the rig's home, made on first use.
QString ScratchFolder();

/// Writes the input to a file in the scratch folder under the given name, and returns its path.
QString WriteScratchFile(const QString& aName, const QByteArray& aBytes);

} // namespace velkora::fuzz
