#pragma once
// A section of the song: the music under one scene of the show, with its
// tempo, its phrases (one pattern each) and how it ends. One file each.
#include <vector>

#include "tools/music/phrase.h"
#include "tools/music/tempo.h"

namespace demo::song {

struct Section {
    const char* name = "";
    Tempo tempo;         // set on the section's first row
    int swingTicks = 0;  // see Style
    std::vector<Phrase> phrases;
    /// false: the last phrase is stretched or cut to end on the next scene's
    /// first tick, with a riser and a break in its last second. true: the
    /// song ends here, and a silent tail after the last phrase ends it on the
    /// show's last tick.
    bool finale = false;
};

Section intro();         // Torsion & Fractal: builds from a pad to the full beat
Section groove();        // Metaballs: a soft swung groove with bouncing bass and bloops
Section drive();         // Tunnel: four to the floor at 150, rolling bass, a driving riff
Section air();           // Spiral + Branches: slow, swelling pads and a bell spiral
Section climax();        // 3D Plasma: the theme with everything on
Section closingTheme();  // Credits: a warm theme, a ritardando and the final chord

}  // namespace demo::song
