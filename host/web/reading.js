// The screen for those who cannot see it: the text mirror (the rows
// without the frames' characters, the highlighted activity marked) and
// polite announcements of what changed for the user: the field being
// typed in with what it holds, the highlighted activity with its place in
// the list, the total, the closing question, the report of an error stop.
var SweatlyReading = (function () {
  'use strict';
  var kColumns = 80;
  var kReverse = 0x70;  // black on light grey: the edit areas, the highlight bar, the total's label
  // The frames' lines and corners, the scroll bar's shade and arrows.
  var kFrame = /[\u2500-\u257f\u2591-\u2593\u2191\u2193]/g;
  var kTotalRow = 22, kQuestionRow = 24, kReportRow = 25;

  var element = function (id) { return document.getElementById(id); };
  var activities = [];  // the list's texts, in its order
  var said = {};        // what each kind of announcement last said
  var record = [];      // every announcement, for the page's tests

  function plain(line) {
    return line.replace(kFrame, ' ').replace(/\s+/g, ' ').trim().replace(/^\[ *(.*?) *\]$/, '$1');
  }

  // The runs of reverse cells of a row: [first column, last column], 1-based.
  function reverseRuns(attributes, row) {
    var runs = [], first = 0;
    for (var column = 1; column <= kColumns + 1; column++) {
      var reverse = column <= kColumns && attributes[(row - 1) * kColumns + column - 1] === kReverse;
      if (reverse && !first) first = column;
      if (!reverse && first) runs.push([first, column - 1]), first = 0;
    }
    return runs;
  }

  function cells(line, run) {
    return (line + ' '.repeat(kColumns)).slice(run[0] - 1, run[1]);
  }

  // The field the cursor stands in: its prompt and what it holds.
  function field(rows, attributes, cursor) {
    if (!cursor.visible) return null;
    var line = rows[cursor.row - 1] || '';
    var run = reverseRuns(attributes, cursor.row).find(function (r) {
      return cursor.column >= r[0] && cursor.column <= r[1] + 1;
    });
    if (!run) return null;
    var holds = cells(line, run).trim();
    return plain(line.slice(0, run[0] - 1)) + ' ' + (holds || 'empty');
  }

  // The highlighted activity, at the place the screen marks (its first
  // cell): row and text with its place in the list, or null.
  function highlight(rows, attributes, selection) {
    if (!selection.row) return null;
    var line = rows[selection.row - 1] || '';
    var run = reverseRuns(attributes, selection.row).find(function (r) { return r[0] === selection.column; });
    var text = plain(run ? cells(line, run) : line.slice(selection.column - 1));
    var place = activities.indexOf(text);
    if (place >= 0) text += ', ' + (place + 1) + ' of ' + activities.length;
    return {row: selection.row, text: text};
  }

  function announce(texts) {
    if (!texts.length) return;
    var text = texts.reduce(function (said, next) {
      return said ? said + (/[.?!>]$/.test(said) ? ' ' : '. ') + next : next;
    }, '');
    record.push(text);
    element('announce').textContent = text;
  }

  // Says each kind's text when it differs from what was last said; an
  // empty text says nothing and is forgotten.
  function changes(now) {
    var texts = [];
    Object.keys(now).forEach(function (kind) {
      if (now[kind] && now[kind] !== said[kind]) texts.push(now[kind]);
      said[kind] = now[kind];
    });
    return texts;
  }

  // The screen changed: rows of text, the cells' attributes, the cursor
  // (row, column, visible) and the list's selection (row and column, row 0
  // for none).
  function show(text, attributes, cursor, selection) {
    var rows = text.split('\n');
    var bar = highlight(rows, attributes, selection);
    element('screen-text').textContent = rows.map(function (line, index) {
      var shown = line.replace(kFrame, ' ').replace(/\s+$/, '');
      return bar && bar.row === index + 1 ? shown + '   (highlighted: ' + bar.text + ')' : shown;
    }).join('\n');
    var now = {
      title: plain(rows[0] || ''),
      field: field(rows, attributes, cursor),
      highlight: bar && bar.text,
      total: plain(rows[kTotalRow - 1] || ''),
      question: plain(rows[kQuestionRow - 1] || ''),
      report: plain(rows[kReportRow - 1] || ''),
    };
    var texts = changes(now);
    element('now').textContent = now.field || now.highlight || now.question || '';
    announce(texts);
  }

  return {
    setActivities: function (names) { activities = names; },
    show: show,
    announce: function (text) { announce([text]); },
    record: record,
  };
})();
