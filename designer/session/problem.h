#ifndef DESIGNER_SESSION_PROBLEM_H_
#define DESIGNER_SESSION_PROBLEM_H_

#include <QString>

#include <stdexcept>

// Problem
//
// A failure of the designer's own work (reading or saving a design, keeping
// or recovering its journal), told as the seller reads it: `text` says in
// Chinese what went wrong and what to do, naming the field or the file;
// `details` holds the technical reason (a parser's position, the system's
// error) for the box's details.
class Problem : public std::runtime_error {
 public:
  Problem(const QString &text, const QString &details)
      : std::runtime_error(text.toStdString()), said(text), reason(details) {}

  const QString &text() const { return said; }
  const QString &details() const { return reason; }

 private:
  QString said;
  QString reason;
};

#endif  // DESIGNER_SESSION_PROBLEM_H_
