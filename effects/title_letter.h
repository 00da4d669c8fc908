#pragma once
// One letter of a title that circles a ring (Torsion & Fractal's carousel,
// the Tunnel's centre line): the character and where on the ring it starts.

namespace demo {

struct TitleLetter {
    const char* text;  // one character
    float angle;       // degrees on the ring at tick 0
};

}  // namespace demo
