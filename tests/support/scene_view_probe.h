#pragma once

#include "view/scene_view.h"

namespace tegvald
{

// The scene's paint locks and busy flag, which only a paint or a held batch of changes sets, as
// tests set them to stand for a paint under way.
class TSceneViewProbe final
{
public:
    explicit TSceneViewProbe(TSceneView& scene)
        : Scene(scene)
    {
    }

    bool& PaintBusy() const { return Scene.PaintBusyFlag; }
    bool& PaintLock() const { return Scene.PaintLockFlag; }
    bool& RedrawLock() const { return Scene.RedrawLockFlag; }

private:
    TSceneView& Scene;
};

} // namespace tegvald
