// The page's settings in the browser's local storage, where the browser
// allows it for the page; elsewhere they last until the page is closed.
var SweatlyStore = (function () {
  'use strict';
  var kept = {};
  function get(name) {
    try {
      return window.localStorage.getItem(name);
    } catch (error) {
      return name in kept ? kept[name] : null;
    }
  }
  function set(name, value) {
    kept[name] = value;
    try {
      window.localStorage.setItem(name, value);
    } catch (error) {
      // Kept for this page only.
    }
  }
  return {get: get, set: set};
})();
