#ifndef DESIGNER_PANE_RENDERING_H_
#define DESIGNER_PANE_RENDERING_H_

#include "designer/pane_module.h"

class QWidget;

// ChosenPaneRendering()
//
// How the browser pane puts its pages on screen, for the whole process:
// PaneRendering::Software, unless the environment says
// SEARCHBOX_PANE_RENDERING=opengl. In software the window stays the raster
// surface it was made as when the web view arrives; with OpenGL, Qt would
// make the window anew for the view's OpenGL frames, so the window is an
// OpenGL surface from its creation (PrepareWindowForPane()), which makes its
// first frame slower.
//
// Example: with SEARCHBOX_PANE_RENDERING=opengl in the environment,
// ChosenPaneRendering() == PaneRendering::OpenGL.
PaneRendering ChosenPaneRendering();

// PrepareWindowForPane()
//
// With the OpenGL rendering, prepares the engine's start now
// (PrepareEngineStart(), which makes the global share context) and puts a
// hidden OpenGL widget into `pane`, so that the window holding it is made an
// OpenGL surface whose compositing shares with the engine's context. Call
// before the window's native window is made. With software rendering it does
// nothing.
void PrepareWindowForPane(QWidget *pane);

#endif  // DESIGNER_PANE_RENDERING_H_
