// A job's texts read as numbers by the windows' rules: every imposition
// engine reads its window's fields this way, once per run.
#pragma once

#include <QString>
#include <optional>

#include "platform/pdf/document.h"

namespace imposition {

// The number at the start of a text; an empty text or one without a number
// reads 0.
double field_number(const QString& text);

// The lengths of a job: a field's leading number in the preferred unit, in
// points rounded to two decimals, without its sign (the signed reading keeps
// it).
class Lengths {
 public:
  explicit Lengths(const QString& unit) : unit_(unit) {}
  double operator()(const QString& text) const { return of(field_number(text)); }
  double of(double typed) const;
  double signed_length(const QString& text) const;
  // None for an empty field.
  std::optional<double> optional(const QString& text) const;

 private:
  QString unit_;
};

// A typed count as its leading number; none for an empty field.
std::optional<double> optional_count(const QString& text);

// A colour value's four leading numbers C M Y K; words and missing fields
// read 0.
pdf::Cmyk colour(const QString& value);

}  // namespace imposition
