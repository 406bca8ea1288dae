#ifndef DESIGNER_STARTUP_H_
#define DESIGNER_STARTUP_H_

// PrepareDesignerProcess(), SetUpDesignerApplication()
//
// How a process starts the designer, in two steps around the creation of its
// QApplication: the program, the tests and the benchmarks all start it so.
//
//   PrepareDesignerProcess();
//   QApplication application(argc, argv);
//   SetUpDesignerApplication();
//
// The first sets what Qt needs before the application object exists (the
// browser pane shares its OpenGL context with the window's); the second
// gives the application its icon and desktop identity, and Qt's own texts in
// the language of the default locale.
void PrepareDesignerProcess();
void SetUpDesignerApplication();

#endif  // DESIGNER_STARTUP_H_
