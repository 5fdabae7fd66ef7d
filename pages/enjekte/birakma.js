// --- Drops ---------------------------------------------------------------------------

// Something dropped where the page does not take it would make the browser open it in
// the window. Drops stay with the page: its own handlers still see every drop, and text
// fields and file fields still take what is dropped onto them.
function alir(el) {
  for (; el && el.nodeType === 1; el = el.parentNode || el.host) {
    if (el.isContentEditable || el.localName === 'textarea') return true;
    if (el.localName === 'input')
      return !/^(checkbox|radio|button|submit|reset|image|range|color|hidden)$/i.test(el.type);
  }
  return false;
}

function birak(e) {
  if (!alir(e.target)) e.preventDefault();
}

window.addEventListener('dragover', birak, true);
window.addEventListener('drop', birak, true);
