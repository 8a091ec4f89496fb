#pragma once
// IFaceLookController: the character's head look-at toward the camera, switched on while the player idles in cover
// and off otherwise. Found among the children of the player's animation state machine; optional.

namespace game {

class IFaceLookController {
public:
    virtual ~IFaceLookController() = default;
    virtual void FaceLookAtCamera() = 0;
    virtual void StopLookAtCamera() = 0;
};

}  // namespace game
