// The recording document with one input page that cannot be copied into the
// output, as a page that draws on damaged data cannot: importing it fails
// with a reason.
#pragma once

#include <string>

#include "platform/pdf/recording_document.h"

namespace testing_documents {

class UncopyablePage : public pdf::RecordingDocument {
 public:
  // page: the input page that cannot be copied (0: every page can).
  explicit UncopyablePage(int page) : page_(page) {}
  pdf::Template ImportPage(int page) override {
    const pdf::Template t = RecordingDocument::ImportPage(page);
    failed_ = page == page_;
    return failed_ ? pdf::kNoTemplate : t;
  }
  std::string LastError() const override {
    return failed_ ? "The page is damaged." : RecordingDocument::LastError();
  }
  bool InputAtFault() const override { return failed_; }

 private:
  int page_;
  bool failed_ = false;
};

}  // namespace testing_documents
