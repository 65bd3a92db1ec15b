// Fills the board's list from threads.json: a card per thread with its
// author, its age (counted from now) and its replies; the search field keeps
// the threads whose title holds the keyword as it is typed, and its search
// key (Enter) searches and leaves the field, as a phone's search key does,
// so the keyboard goes.
(function () {
  var list = document.getElementById('threads');
  var count = document.getElementById('count');
  var keyword = document.getElementById('keyword');
  var threads = [];

  function age(minutes) {
    if (minutes < 60) return minutes + '分钟前';
    if (minutes < 24 * 60) return Math.floor(minutes / 60) + '小时前';
    var d = new Date(Date.now() - minutes * 60000);
    return (d.getMonth() + 1) + '月' + d.getDate() + '日';
  }

  function show() {
    var word = keyword.value.trim();
    var shown = threads.filter(function (t) { return !word || t.title.indexOf(word) >= 0; });
    list.innerHTML = '';
    shown.forEach(function (t) {
      var li = document.createElement('li');
      var a = document.createElement('a');
      a.href = '/static/bbs/thread/' + t.id;
      a.innerHTML = '<div class="title"></div><div class="meta"><span class="replies"></span><span class="by"></span></div>';
      a.querySelector('.title').textContent = t.title;
      a.querySelector('.replies').textContent = t.replies + ' 回复';
      a.querySelector('.by').textContent = t.author + ' · ' + age(t.minutesAgo);
      li.appendChild(a);
      list.appendChild(li);
    });
    count.textContent = word ? '找到 ' + shown.length + ' 个帖子' : '共 ' + threads.length + ' 个帖子';
  }

  keyword.addEventListener('input', show);
  document.getElementById('search').addEventListener('submit', function (e) {
    e.preventDefault();
    show();
    keyword.blur();
  });
  fetch('/static/bbs/threads.json')
    .then(function (r) { return r.json(); })
    .then(function (data) { threads = data.threads || []; show(); })
    .catch(function () { count.textContent = '帖子加载失败'; });
})();
