#pragma once

#include <QList>
#include <initializer_list>

class QAbstractButton;
class QEvent;
class QLineEdit;
class QWidget;

// How a clerk works a window with keys alone: what Enter, Tab and the arrows do, what a box the focus
// reaches holds selected, and where the focus stands after a save or a cancel.

// The keys a clerk works window with, for every widget it holds, now or made later, so that a window is
// worked with keys alone:
// - Enter on a focused push button presses it, as Space does (outside a dialog a button does not by itself),
//   so that the chain of boxes a clerk keys along ends on a button that Enter presses;
// - Tab and Shift+Tab leave a grid and a multi-line box for the next and previous control (a grid's row
//   moves by the arrows only, and a Tab is never typed into a box);
// - a tab widget whose tab bar is hidden is no stop of its own: the focus goes on to its page;
// - a box that receives the focus holding a value has it selected, shown from its start, whatever brought
//   the focus (Tab, the Enter chain, a refusal, a save, a pick, a message box closing, the window coming to
//   the front), so that what is typed next replaces it; a value the window writes into the box before the
//   clerk types there is selected too. A click puts the cursor where it was clicked, as ever;
// - a save or a cancel that disables the button holding the focus hands it to the window's next piece of
//   work (SetNextWork), not to the button after it in the chain.
// - the widget that takes the focus, by whatever way, is scrolled into view in the scroll areas holding it.
void SetUpKeys(QWidget *window);
// The places, in order of preference, where a clerk's next piece of work starts in window (Add in a
// register, the add-line button in a document): the first that can take the focus takes it when a save
// or a cancel disables the button that held it. Never Close or a print button.
void SetNextWork(QWidget *window, const QList<QWidget *> &places);
// The first of window's next-work places that can take the focus now; nullptr when none can.
QWidget *NextWorkOf(const QWidget *window);
// Puts the focus on window's next piece of work, when one can take it.
void FocusNextWork(QWidget *window);
// The button that ends window's Add or Edit without saving (its Cancel): Esc anywhere in the window presses
// it while it can be pressed, in every screen language, so that an Add is ended by a key where the caption
// has no shortcut letter (the English and Lao ones) and whatever the boxes hold (a code refused on leaving
// its box holds the focus there). Esc closing an open list or a popup stays theirs.
void SetCancelWork(QWidget *window, QAbstractButton *cancel);
// A box's limit for what the clerk types: a key that would take the box past characters is refused, while
// a pasted or dropped text goes in whole, so that the save sees its length and says it is too long rather
// than the box cutting it without a word (perhaps on a vowel written before its consonant).
void LimitTyping(QLineEdit *box, int characters);
// Whether a box's leave check (a duplicate code, a refused flag) is to run for focusOut: not when the
// focus goes to one of ways (Cancel, Exit), which always end the work, nor when another window or a menu
// takes it.
bool LeaveCheckWanted(const QEvent *focusOut, std::initializer_list<const QWidget *> ways);
