/*
 * Reads a job's field texts as numbers: a text's leading number, lengths converted through Module1
 * into points in the preferred unit, optional fields and counts that are none when empty, and a
 * CMYK colour split from one value.
 */
#include "imposition/job_fields.h"

#include "common/module1.h"
#include "common/text_functions.h"

namespace imposition {

double field_number(const QString& text) { return leading_number(text); }

// Module1::points gives a text, and its leading number is the length.
double Lengths::of(double typed) const { return field_number(Module1::points(typed, unit_)); }

double Lengths::signed_length(const QString& text) const {
  return field_number(Module1::spoints(field_number(text), unit_));
}

std::optional<double> Lengths::optional(const QString& text) const {
  // Only an empty text is none; a text without a number still reads 0.
  if (text.isEmpty()) return std::nullopt;
  return (*this)(text);
}

std::optional<double> optional_count(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return field_number(text);
}

pdf::Cmyk colour(const QString& value) {
  // Fields 1 to 4 of the value, split on single blanks, give C, M, Y and K.
  const QString blank = QStringLiteral(" ");
  return {field_number(field_at(value, blank, 1)), field_number(field_at(value, blank, 2)),
          field_number(field_at(value, blank, 3)), field_number(field_at(value, blank, 4))};
}

}  // namespace imposition
