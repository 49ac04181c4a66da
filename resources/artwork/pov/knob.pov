#version 3.7;
// One film-strip frame of the knob (MODE 0, alpha), or the shadow it casts
// on a white floor (MODE 1) and the bare floor (MODE 2) for the compositor.
#include "env.inc"
#include "knob.inc"
PixelCamera(0, 0, 213, 181)
#if (MODE = 0)
  object { Knob rotate -z*ANG translate <KX, -KY, 0> }
#else
  #if (MODE = 1) object { Knob translate <KX, -KY, 0> no_image } #end
  object { ShadowCatcher }
#end
