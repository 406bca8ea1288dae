#ifndef DESIGNER_PANE_HOST_PANE_RENDERING_H_
#define DESIGNER_PANE_HOST_PANE_RENDERING_H_

class QWidget;

// PrepareWindowForPane()
//
// With the OpenGL rendering, prepares the engine's start now
// (PrepareEngineStart(), which makes the global share context) and puts a
// hidden OpenGL widget into `pane`, so that the window holding it is made an
// OpenGL surface whose compositing shares with the engine's context. Call
// before the window's native window is made. With software rendering it does
// nothing.
void PrepareWindowForPane(QWidget *pane);

#endif  // DESIGNER_PANE_HOST_PANE_RENDERING_H_
