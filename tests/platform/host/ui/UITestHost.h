/*
 * Starts a host with a fresh document for a test and turns mouse gestures, given in pasteboard
 * points, into events of the layout view. SetUp resolves the first page through the new document;
 * the view is opened by the first call that needs it, so a test that sends no gesture opens none.
 */
#pragma once
// A host with the test plug-in of the user interface loaded, a document with a view, and helpers that
// act on the view as a person's mouse would.

#include "TestUI.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

class UITestHost : public ::testing::Test {
protected:
    void SetUp() override {
        application_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_TEST_PLUGINS}, {}});
        log_ = QueryUtils<testui::ITestLog>();
        document_ = DocumentUtils::NewDocument("Layout");
        firstPage_ = {document_, DocumentUtils::QueryDocument(document_)->GetNthSpreadUID(0)};
        // Until here the uid names the spread; the page is the first child in that spread's
        // hierarchy.
        firstPage_.uid = Instantiate<IHierarchy>(firstPage_)->GetChildUID(0);
    }

    void TearDown() override {
        // The view and the log come from the host, so they are let go before it is destroyed.
        view_ = {};
        log_ = {};
        application_.reset();
    }

    ILayoutView& View() {
        if (!view_)
            view_ = LayoutUtils::OpenLayoutView(document_);
        return *view_;
    }

    /// The view point of a pasteboard point.
    PMPoint At(PMPoint pasteboard) { return View().PasteboardToView(pasteboard); }
    void Send(EventType type, PMPoint pasteboard) { View().HandleEvent(Event::Mouse(type, At(pasteboard))); }
    void Click(PMPoint pasteboard) {
        Send(EventType::LeftButtonDown, pasteboard);
        Send(EventType::LeftButtonUp, pasteboard);
    }
    void Drag(PMPoint from, PMPoint to) {
        Send(EventType::LeftButtonDown, from);
        // A drag from (0, 0) to (10, 20) moves through (5, 10) before it reaches its end.
        Send(EventType::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Send(EventType::MouseMove, to);
        Send(EventType::LeftButtonUp, to);
    }

    UIDRef Frame(const UIDRef& page, PMRect bounds) {
        return PageItemUtils::CreateTextFrame(page, bounds, "");
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> application_;
    InterfacePtr<testui::ITestLog> log_;
    IDataBase* document_ = nullptr;
    UIDRef firstPage_;
    InterfacePtr<ILayoutView> view_;
};
