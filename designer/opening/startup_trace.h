#ifndef DESIGNER_OPENING_STARTUP_TRACE_H_
#define DESIGNER_OPENING_STARTUP_TRACE_H_

// DebugOutputWanted()
//
// Whether the user asked for the program's debugging output by setting
// SEARCHBOX_DEBUG=1 in the environment: the start-up steps below, and the
// web engine's own reports and log lines, which are otherwise kept off the
// terminal.
bool DebugOutputWanted();

// TraceStartup()
//
// With DebugOutputWanted(), prints on standard error when the start reached
// `step`, in milliseconds since the program's own code began (after the
// system loaded its libraries), for finding where the start spends its
// time. Otherwise does nothing.
//
// Example: TraceStartup("window shown") prints "searchbox start: 212.4 ms window shown".
void TraceStartup(const char *step);

#endif  // DESIGNER_OPENING_STARTUP_TRACE_H_
