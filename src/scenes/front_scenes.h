// The splash scene (two rollers swish in, then the menu scene through the loader) and the loader
// scene "Loader" (a random tip and a progress bar over the asynchronous load).
#pragma once

namespace zr {

class Scene;

void BuildSplashScene(Scene& scene);
void BuildLoaderScene(Scene& scene);

}  // namespace zr
