/*
 * Builds the deep-tree input with qpdf: from the empty document's root /Pages it hangs a chain of
 * indirect /Pages nodes, one kid each and linked back by /Parent, then puts all n pages under the
 * last node, sharing one font and one content stream, and writes the file.
 */
#include "deep_tree_document.h"

#include <iostream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

bool write_deep_tree_document(const std::string& path, int n) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle node = pdf.getRoot().getKey("/Pages");
    node.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 595.28 841.89]"));
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /Font << >> >>");
    resources.getKey("/Font").replaceKey("/F1", font);
    node.replaceKey("/Resources", resources);
    // Every node in the chain holds all n pages below it, so each gets the same /Count.
    const QPDFObjectHandle count = QPDFObjectHandle::newInteger(n);
    // Starts at 1 because the root is the first of the kDeepTreeNodes nodes.
    for (int level = 1; level < kDeepTreeNodes; ++level) {
      QPDFObjectHandle below =
          pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages >>"));
      below.replaceKey("/Parent", node);
      below.replaceKey("/Count", count);
      // The node's /Kids holds only the node below, so the tree has a single branch down to the
      // pages.
      node.replaceKey("/Kids", QPDFObjectHandle::newArray({below}));
      node.replaceKey("/Count", count);
      node = below;
    }
    QPDFObjectHandle content =
        QPDFObjectHandle::newStream(&pdf, "BT /F1 24 Tf 72 720 Td (A page deep in the tree) Tj ET");
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();
    for (int i = 0; i < n; ++i) {
      QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
      page.replaceKey("/Parent", node);
      page.replaceKey("/Contents", content);
      kids.appendItem(page);
    }
    node.replaceKey("/Kids", kids);
    QPDFWriter w(pdf, path.c_str());
    w.write();
    return true;
  } catch (const std::exception& e) {
    std::cerr << "cannot write " << path << ": " << e.what() << "\n";
    return false;
  }
}
