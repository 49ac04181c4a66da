#version 3.7;
// Chrome stomp switch: washer, hex nut, threaded bushing and domed
// actuator. TOP is the actuator's height (lower when pressed).
#include "env.inc"
#declare Hex = intersection {
  #for (I, 0, 2) box { <-26.5, -100, -11>, <26.5, 100, -2.4> rotate z*(I*60 + 30) } #end
  cone { <0,0,-2.4>, 33, <0,0,-11.2>, 27.5 }
}
#declare Switch = union {
  difference { cone { <0,0,0.5>, 34, <0,0,-3.2>, 24 } cylinder { <0,0,1>, <0,0,-4>, 19 } }
  object { Hex }
  difference {
    cylinder { <0,0,-10>, <0,0,-15>, 17 }
    #for (I, 0, 3) torus { 17, 0.55 rotate x*90 translate -(11 + I*1.25)*z } #end
  }
  union {
    cylinder { <0,0,-14>, <0,0,-TOP + 4>, 14.5 }
    torus { 12, 2.5 rotate x*90 translate -(TOP - 4)*z }
    intersection { sphere { <0,0,-TOP + 26>, 27 } cylinder { <0,0,-TOP + 5>, <0,0,-TOP - 2>, 12.2 } }
  }
  texture { Chrome }
}
PerspCamera(0, 0, 84, 98, 240)
#if (MODE = 0)
  object { Switch translate <FX, -FY, 0> }
#else
  #if (MODE = 1) object { Switch translate <FX, -FY, 0> no_image } #end
  object { ShadowCatcher }
#end
