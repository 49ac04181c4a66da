#version 3.7;
// The pedal body on its own, with alpha outside the enclosure.
#include "env.inc"
#include "params.inc"
#include "enclosure.inc"
PixelCamera(0, 0, 692, 876)
object { Enclosure }
