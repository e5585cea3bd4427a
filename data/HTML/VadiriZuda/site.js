/* Scripts of the VadiriZuda pages: fitting the program's pixel-placed draw pictures into the page,
   marking the current menu entry, and totalling and sending the registration form. Plain ES5 so
   that old browsers run it too; every page works without it, only less neatly. */

/* The draw pages are pictures of absolutely placed blocks starting far from the corner, inside a
   wrapper whose height the browser ignores. Moves each picture to where the text of the page ends,
   gives the wrapper the picture's height (so the footer stays below it) and lets it scroll sideways. */
function fitpictures(doc) {
  var page = doc.getElementById('subpage');
  if (!page) return;
  var divs = page.getElementsByTagName('div');
  var holders = [];
  for (var i = 0; i < divs.length; i++) {
    var holder = divs[i].parentNode;
    if (isplaced(divs[i], page) && holder !== page && holders.indexOf(holder) < 0) holders.push(holder);
  }
  var widest = 0;
  for (var h = 0; h < holders.length; h++) widest = Math.max(widest, fitpicture(holders[h], page));
  // Wide brackets print on landscape pages (see style.css).
  if (widest > 700) doc.body.className += ' wide-print';
}

function isplaced(element, page) {
  return element.offsetParent === page && window.getComputedStyle(element).position === 'absolute';
}

/* Returns the picture's width. */
function fitpicture(holder, page) {
  var margin = 16;
  var blocks = [];
  var top = Infinity, left = Infinity;
  for (var child = holder.firstElementChild; child; child = child.nextElementSibling) {
    if (!isplaced(child, page)) continue;
    blocks.push({ element: child, top: child.offsetTop, left: child.offsetLeft });
    top = Math.min(top, child.offsetTop);
    left = Math.min(left, child.offsetLeft);
  }
  holder.className += ' picture';
  var bottom = 0, right = 0;
  for (var i = 0; i < blocks.length; i++) {
    var style = blocks[i].element.style;
    style.top = (blocks[i].top - top + margin) + 'px';
    style.left = (blocks[i].left - left + margin) + 'px';
  }
  for (i = 0; i < blocks.length; i++) {
    var block = blocks[i].element;
    // A name cut short to its box (style.css) shows whole when pointed at.
    if (block.scrollWidth > block.clientWidth && block.textContent) block.title = block.textContent;
    bottom = Math.max(bottom, block.offsetTop + Math.max(block.offsetHeight, block.scrollHeight));
    right = Math.max(right, block.offsetLeft + Math.max(block.offsetWidth, block.scrollWidth));
  }
  holder.style.height = (bottom + margin) + 'px';
  holder.setAttribute('data-width', right + margin);
  return right + margin;
}

/* Marks the menu entry of the page shown; a draw page belongs to Draws, a report to Reports. */
function markmenu(doc) {
  var pages = ['index.html', 'draws.html', 'orderofplay.html', 'venues.html', 'costs.html', 'registration.html',
    'reports.html'];
  var file = decodeURIComponent(window.location.pathname.split('/').pop() || 'index.html');
  if (file === 'info.html') file = 'index.html';
  else if (/^Report_/.test(file)) file = 'reports.html';
  else if (pages.indexOf(file) < 0) file = 'draws.html';
  var links = doc.querySelectorAll('.menu a');
  for (var i = 0; i < links.length; i++)
    if (links[i].getAttribute('href') === file) links[i].setAttribute('aria-current', 'page');
}

function cents(text) {
  var value = parseFloat(text);
  return isFinite(value) ? Math.round(value * 100) : 0;
}

/* The symbol the program wrote the amounts with: its user's currency. */
var currency = '$';

function money(amount) {
  return currency + (amount / 100).toFixed(2);
}

function named(doc, name) {
  var found = doc.getElementsByName(name);
  return found.length ? found[0] : null;
}

function quantity(doc, id) {
  var box = named(doc, 'textmulticost' + id);
  var count = box ? parseInt(box.value, 10) : 1;
  return count > 0 ? count : 0;
}

/* The form's costs as lines of [description, amount in cents]: the entry cost of each event ticked
   (the first event's cost, the second's, ...), the required costs and the extras ticked. */
function chosencosts(doc) {
  var inputs = doc.getElementsByTagName('input');
  var events = 0, perevent = [], chosen = [], match;
  for (var i = 0; i < inputs.length; i++) {
    var input = inputs[i], name = input.name, amount = cents(input.value);
    if (/^event\d+$/.test(name)) {
      if (input.checked) events++;
    } else if ((match = /^costforevent(\d+)$/.exec(name))) {
      perevent.push({ number: +match[1], line: [description(input), amount] });
    } else if (/^requiredcost\d+$/.test(name) || (/^checkcost\d+$/.test(name) && input.checked)) {
      chosen.push([description(input), amount]);
    } else if ((match = /^multicheckcost(\d+)$/.exec(name)) && input.checked) {
      var count = quantity(doc, match[1]);
      if (count > 0) chosen.push([description(input) + ' x ' + count, amount * count]);
    }
  }
  for (i = 0; i < perevent.length; i++)
    if (perevent[i].number <= events) chosen.push(perevent[i].line);
  return chosen;
}

/* The cost's description travels in a hidden "cdesc" field of the same cell. */
function description(input) {
  var fields = input.parentNode.getElementsByTagName('input');
  for (var i = 0; i < fields.length; i++)
    if (/^cdesc\d+$/.test(fields[i].name)) return fields[i].value;
  return 'Cost';
}

/* Called by the form's boxes: shows the total of the events and costs ticked. */
function updatecost(doc, element) {
  var match = element && /^multicheckcost(\d+)$/.exec(element.name);
  if (match && element.checked && quantity(doc, match[1]) === 0) named(doc, 'textmulticost' + match[1]).value = '1';
  var lines = chosencosts(doc), total = 0;
  for (var i = 0; i < lines.length; i++) total += lines[i][1];
  var shown = doc.getElementById('total-cost');
  if (shown) shown.textContent = money(total);
  var field = named(doc, 'total');
  if (field) field.value = (total / 100).toFixed(2);
  return total;
}

/* The entry as a mailto: address with a readable message, or '' when no event is ticked. */
function registrationmail(doc, form) {
  var events = [], inputs = form.getElementsByTagName('input');
  for (var i = 0; i < inputs.length; i++) {
    var match = /^event(\d+)$/.exec(inputs[i].name);
    if (!match || !inputs[i].checked) continue;
    var name = named(doc, 'edesc' + match[1]), partner = named(doc, 'partner' + match[1]);
    var line = '  ' + (name ? name.value : 'Event ' + match[1]);
    if (partner && partner.value) line += ' (partner: ' + partner.value + ')';
    events.push(line);
  }
  if (!events.length) return '';
  var lines = chosencosts(doc), costs = [], total = updatecost(doc, null);
  for (i = 0; i < lines.length; i++) costs.push('  ' + lines[i][0] + ': ' + money(lines[i][1]));
  var value = function (field) { var found = form.elements.namedItem(field); return found ? found.value : ''; };
  var body = ['Name: ' + value('name'), 'E-mail: ' + value('email'), 'Phone: ' + value('phone'),
    'Club: ' + value('club'), '', 'Events:'].concat(events, ['', 'Costs:'], costs,
    ['Total: ' + money(total), '', value('comments')]).join('\r\n');
  var address = form.getAttribute('action').replace(/^mailto:/i, '');
  return 'mailto:' + address + '?subject=' +
    encodeURIComponent('Registration: ' + doc.title + ' - ' + value('name')) +
    '&body=' + encodeURIComponent(body);
}

/* Opens the visitor's mail program with the entry; without this script the browser sends the raw
   form fields to the same address. */
function sendregistration(doc, form) {
  var mail = registrationmail(doc, form);
  var message = doc.getElementById('form-message');
  if (message) message.textContent = mail ? '' : 'Please tick at least one event.';
  if (mail) window.location.href = mail;
  return false;
}

/* The program writes amounts as plain numbers ("$32.5"); shows them as money ("$32.50"). */
function showamounts(doc) {
  var marked = doc.querySelector('[data-currency]');
  if (marked && marked.getAttribute('data-currency')) currency = marked.getAttribute('data-currency');
  var symbol = currency.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  var amounts = new RegExp(symbol + '(\\d+(?:\\.\\d+)?)', 'g');
  var roots = doc.querySelectorAll('.cost-list, .registration .costs');
  for (var r = 0; r < roots.length; r++) {
    var walker = doc.createTreeWalker(roots[r], NodeFilter.SHOW_TEXT, null, false);
    for (var node = walker.nextNode(); node; node = walker.nextNode())
      node.nodeValue = node.nodeValue.replace(amounts, function (all, amount) {
        return money(cents(amount));
      });
  }
}

/* Shows the first report as chosen, so View always has one to open. */
function choosefirstreport(doc) {
  var list = named(doc, 'myjumpbox');
  if (list && list.options.length && list.selectedIndex < 0) list.selectedIndex = 0;
}

document.addEventListener('DOMContentLoaded', function () {
  fitpictures(document);
  markmenu(document);
  choosefirstreport(document);
  showamounts(document);
  if (document.getElementById('total-cost')) updatecost(document, null);
});

/* A picture wider than a landscape page is scaled down for printing. */
function scalepictures(doc, printing) {
  var pictures = doc.querySelectorAll('.picture[data-width]');
  for (var i = 0; i < pictures.length; i++) {
    var width = +pictures[i].getAttribute('data-width');
    pictures[i].style.zoom = printing && width > 980 ? String(980 / width) : '';
  }
}

window.addEventListener('beforeprint', function () { scalepictures(document, true); });
window.addEventListener('afterprint', function () { scalepictures(document, false); });
