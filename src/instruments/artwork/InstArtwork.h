#pragma once

#include "instruments/artwork/ImagesBackground.h"
#include "instruments/artwork/ImagesGuitar.h"
#include "instruments/artwork/ImagesPiano.h"
#include "instruments/artwork/ImagesStaff.h"
#include "instruments/artwork/ImagesTone.h"

#include <memory>

namespace velkora {

class tInstBase;

/// The pictures and colours that the instruments of all screens share.
struct tInstArtwork {
    /// Takes the pictures from `gAssetContainer`.
    tInstArtwork();
    Q_DISABLE_COPY_MOVE(tInstArtwork)

    /// Gives an instrument the background, frame and tone marks of its kind. A guitar gets the dark wood.
    void Dress(tInstBase& aInstrument);

    tImagesBackground BackgroundImage;
    /// The interior and the frame of the instruments that show buttons or names.
    tImagesBackground ButtonBackground;
    tImagesFrame ButtonImages;
    tImagesTone ToneImages;
    /// In dark wood, and in light.
    tImagesGuitar GuitarImages;
    tImagesGuitar GuitarImages2;
    tImagesPiano PianoImages;
    tImagesStaff StaffImages;
};

/// Made at start-up, once the assets are loaded, and destroyed after the last instrument.
extern std::unique_ptr<tInstArtwork> gInstArtwork;

} // namespace velkora
