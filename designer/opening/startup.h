#ifndef DESIGNER_OPENING_STARTUP_H_
#define DESIGNER_OPENING_STARTUP_H_

#include "designer/pane_host/pane_module.h"

// PrepareDesignerProcess(), SetUpDesignerApplication()
//
// How a process starts the designer, in two steps around the creation of its
// QApplication: the program, the tests and the benchmarks all start it so.
//
//   PrepareDesignerProcess();
//   QApplication application(argc, argv);
//   SetUpDesignerApplication();
//
// The first keeps Qt's and the web engine's informational lines off the
// terminal, unless the user asked for them (SEARCHBOX_DEBUG=1, or logging
// rules of their own), and the engine's one warning that it has no OpenGL
// while the pane draws in software, which it then does as asked (unless
// SEARCHBOX_DEBUG=1); other warnings and errors still show. The second gives the
// application its icon, its desktop identity and the product's organisation
// and application name (UseProductNames(): where its settings and data
// live), and Qt's own texts in the language of the default locale. Nothing here loads OpenGL or any part
// of the web engine: PrepareEngineStart() does what the engine needs, once
// the window is on screen.
void PrepareDesignerProcess();
void SetUpDesignerApplication();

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

// PrepareEngineStart()
//
// What the browser pane's web engine needs before its libraries load, done
// once, just before the pane's module loads (with the OpenGL rendering, as
// the window is made: PrepareWindowForPane()). With the OpenGL rendering
// (ChosenPaneRendering()) the engine composites through an OpenGL context
// that Qt shares between all contexts; as the engine does itself when it is
// loaded before the application object, this makes that context now (in
// place of Qt::AA_ShareOpenGLContexts before the application object). In
// software the engine needs no context, and none is made (an empty one
// stands for it). Either way the engine starts without its warning about
// being loaded from a plugin.
// Unless the user set QTWEBENGINE_CHROMIUM_FLAGS or SEARCHBOX_DEBUG=1,
// Chromium's own log stays off the terminal. Also installs Qt's translation
// of the engine's texts (the pane's context menu). Gives whether the OpenGL
// context works: false in software, and where it does not, the pane draws in
// software.
bool PrepareEngineStart();

#endif  // DESIGNER_OPENING_STARTUP_H_
