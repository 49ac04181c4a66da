#version 3.7;
// Jewel lamp in a chrome bezel; LIT selects the glowing or the dark jewel.
// MODE 1/2 capture the shadow on a white floor like the knob scene.
#include "env.inc"
#declare Facets = intersection {
  sphere { <0,0,3>, 12 }
  plane { -z, 8.2 }
  #for (I, 0, 7) plane { vrotate(<0, 0.62, -0.78>, z*(I*45 + 22.5)), 8.6 } #end
  #for (I, 0, 11) plane { vrotate(<0, 0.86, -0.5>, z*I*30), 9.6 } #end
}
#if (LIT)
  #declare JewelTex = texture { pigment { rgb <1.0, 0.10, 0.025> }
    finish { ambient 0 emission 0.75 diffuse 0.3 specular 0.9 roughness 0.002 reflection { 0.06 } } }
#else
  #declare JewelTex = texture { pigment { rgb <0.16, 0.012, 0.006> }
    finish { ambient 0 diffuse 0.5 specular 1.0 roughness 0.0015 reflection { 0.05, 0.25 } } }
#end
#declare Lamp = union {
  difference {
    union {
      cylinder { <0,0,0.5>, <0,0,-3>, 15.5 }
      torus { 13.2, 2.5 rotate x*90 translate -3*z }
    }
    cylinder { <0,0,2>, <0,0,-8>, 10.4 }
    texture { Chrome }
  }
  object { Facets texture { JewelTex } }
}
PixelCamera(0, 0, 42, 43)
#if (MODE = 0)
  object { Lamp translate <LX, -LY, 0> }
#else
  #if (MODE = 1) object { Lamp translate <LX, -LY, 0> no_image } #end
  object { ShadowCatcher }
#end
