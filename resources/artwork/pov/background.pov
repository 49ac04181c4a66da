#version 3.7;
// The surface the pedal stands on (the compositor adds the pedal's shadow).
#include "env.inc"
#include "params.inc"
#include "enclosure.inc"
PixelCamera(0, 0, 1400, 1080)
plane { z, Depth
  texture {
    pigment { granite color_map { [0 rgb SURF_A] [0.5 rgb SURF_B] [1 rgb SURF_A] } scale <180,180,180> }
    normal { average normal_map {
      [2 granite 0.5 scale 2.2]
      [2 wrinkles 0.35 scale 14]
      [1 bumps 0.3 scale 0.8] } }
    finish { ambient 0 diffuse 0.75 specular 0.12 roughness 0.06 }
  }
}
